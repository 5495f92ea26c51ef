// Rich text and its measurement: ParseRichText, TextGenerator (the FreeType metrics of the bundled
// font, or the fallback of a font that is missing) and the Text component in a canvas, laid out and
// meshed. Each input is a text with the settings a label gives it, in front:
//   byte 0      bit 0 rich text, bit 1 word wrap, bit 2 auto-size, bits 3-4 overflow mode, bit 5 the
//               missing font
//   byte 1      alignment (of 9)
//   bytes 2-25  six floats as their bits, little-endian: font size, rectangle width and height, auto-size
//               minimum and maximum, line spacing (any value: NaN, infinities, negatives)
//   the rest    the text
// What must hold: the parse's runs spell its plain text, which is valid UTF-8 (and, without rich text,
// the input itself when that is valid UTF-8); the layout places every element once, in order, a
// wrapped line is no wider than the width unless it holds a single character, and for usable settings
// every size is finite; the label shows no more lines than fit when it truncates, and an auto-sized
// label's size lies within its bounds.
#include "support/EngineFuzzSupport.h"

#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Runtime.h"
#include "Engine/Screen.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RichText.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/TextGenerator.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace
{
using namespace Engine::UI;

constexpr std::size_t HeaderBytes = 26;
constexpr float Slack = 0.01f;

struct Settings
{
    bool Rich = true;
    bool Wrap = true;
    bool AutoSize = false;
    TextOverflowMode Overflow = TextOverflowMode::Overflow;
    bool MissingFont = false;
    TextAnchor Alignment = TextAnchor::UpperLeft;
    float FontSize = 36.0f;
    float Width = 400.0f;
    float Height = 200.0f;
    float MinSize = 18.0f;
    float MaxSize = 72.0f;
    float LineSpacing = 1.0f;
};

float FloatAt(const std::uint8_t* data)
{
    std::uint32_t bits = 0;
    for (int i = 3; i >= 0; --i)
        bits = (bits << 8) | data[i];
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

Settings ReadSettings(const std::uint8_t* data)
{
    Settings s;
    s.Rich = (data[0] & 1) != 0;
    s.Wrap = (data[0] & 2) != 0;
    s.AutoSize = (data[0] & 4) != 0;
    s.Overflow = static_cast<TextOverflowMode>(((data[0] >> 3) & 3) % 3);
    s.MissingFont = (data[0] & 32) != 0;
    s.Alignment = static_cast<TextAnchor>(data[1] % 9);
    s.FontSize = FloatAt(data + 2);
    s.Width = FloatAt(data + 6);
    s.Height = FloatAt(data + 10);
    s.MinSize = FloatAt(data + 14);
    s.MaxSize = FloatAt(data + 18);
    s.LineSpacing = FloatAt(data + 22);
    return s;
}

// Sizes a label may sensibly be given: what the checks of finite results hold for.
bool Usable(float size, float limit)
{
    return std::isfinite(size) && size >= 0.0f && size <= limit;
}

bool IsUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size())
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80         ? 1
                             : (lead >> 5) == 6  ? 2
                             : (lead >> 4) == 14 ? 3
                             : (lead >> 3) == 30 ? 4
                                                 : 0;
        if (length == 0 || i + length > text.size())
            return false;
        char32_t value = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k)
        {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            value = (value << 6) | (next & 0x3F);
        }
        const char32_t minimum = length == 1 ? 0 : length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// The spaces a line may break after (TextGenerator's), which end a line without counting in its width.
bool IsBreakingSpace(char32_t c)
{
    return c == ' ' || c == '\t' || c == 0x200B || c == 0x3000;
}

void CheckParse(std::string_view text, const RichTextModel& model, bool rich)
{
    std::string spelled;
    for (const TextRun& run : model.Runs)
        spelled += run.Text;
    if (spelled != model.PlainText)
        EngineFuzz::Fail("the runs do not spell the plain text");
    if (!IsUtf8(model.PlainText))
        EngineFuzz::Fail("the plain text is not UTF-8");
    if (model.Elements.size() > text.size())
        EngineFuzz::Fail("more elements than bytes");
    if (!rich && IsUtf8(text))
    {
        std::string expected;
        for (char c : text)
            if (c != '\r')
                expected += c;
        if (model.PlainText != expected)
            EngineFuzz::Fail("plain text without rich text is not the text");
    }
}

void CheckLayout(const RichTextModel& model, const TextLayout& layout, const TextGenerationSettings& settings)
{
    const std::size_t count = model.Elements.size();
    if (layout.ElementX.size() != count || layout.ElementWidth.size() != count)
        EngineFuzz::Fail("the layout has no place for every element");
    // Each line starts where the one before ended, past the break that ended it if one did.
    std::size_t next = 0;
    for (std::size_t l = 0; l < layout.Lines.size(); ++l)
    {
        const TextLine& line = layout.Lines[l];
        if (l > 0 && next < count && model.Elements[next].Type == TextElement::Kind::LineBreak)
            ++next;
        if (line.FirstElement < 0 || line.ElementCount < 0 ||
            static_cast<std::size_t>(line.FirstElement) != next)
            EngineFuzz::Fail("the lines skip or repeat elements");
        next += static_cast<std::size_t>(line.ElementCount);
        if (next > count)
            EngineFuzz::Fail("a line runs past the elements");
        for (std::size_t k = static_cast<std::size_t>(line.FirstElement); k < next; ++k)
            if (model.Elements[k].Type == TextElement::Kind::LineBreak)
                EngineFuzz::Fail("a line holds a line break");
    }
    if (next != count)
        EngineFuzz::Fail("elements after the last line");

    if (!Usable(settings.FontSize, 4096.0f) || !Usable(settings.WrapWidth, 1e6f) ||
        !Usable(settings.LineSpacing, 16.0f))
        return;
    if (!std::isfinite(layout.Width) || !std::isfinite(layout.Height) || layout.Width < 0.0f ||
        layout.Height < 0.0f)
        EngineFuzz::Fail("a layout of usable settings has a size that is not finite");
    if (!settings.WordWrap || settings.WrapWidth <= 0.0f)
        return;
    for (const TextLine& line : layout.Lines)
    {
        if (line.Width <= settings.WrapWidth + Slack * (1.0f + settings.WrapWidth))
            continue;
        int visible = 0;
        for (int k = line.FirstElement; k < line.FirstElement + line.ElementCount; ++k)
        {
            const TextElement& e = model.Elements[static_cast<std::size_t>(k)];
            visible += e.Type == TextElement::Kind::Glyph && IsBreakingSpace(e.Codepoint) ? 0 : 1;
        }
        if (visible > 1)
            EngineFuzz::Fail("a wrapped line of several characters is wider than the width");
    }
}

void CheckLabel(Text& label, const Settings& s)
{
    label.ForceMeshUpdate();
    const TextInfo& info = label.GetTextInfo();
    (void)label.GetPreferredWidth();
    (void)label.GetPreferredHeight();
    const bool usable = Usable(s.Width, 1e6f) && Usable(s.Height, 1e6f) && Usable(s.LineSpacing, 16.0f);
    if (!usable)
        return;
    if (s.AutoSize && Usable(s.MinSize, 4096.0f) && Usable(s.MaxSize, 4096.0f))
    {
        const float low = std::fmin(s.MinSize, s.MaxSize);
        const float high = std::fmax(s.MinSize, s.MaxSize);
        if (!(info.FontSize >= low - Slack && info.FontSize <= high + Slack))
            EngineFuzz::Fail("an auto-sized label's size lies outside its bounds");
    }
    if (!s.AutoSize && !Usable(s.FontSize, 4096.0f))
        return;
    if (!std::isfinite(info.Size.x) || !std::isfinite(info.Size.y))
        EngineFuzz::Fail("a label of usable settings has a size that is not finite");
    if (s.Overflow != TextOverflowMode::Overflow && info.Size.y > s.Height + Slack * (1.0f + s.Height))
        EngineFuzz::Fail("a truncating label shows more lines than fit");
}
// One runtime and one label for every input, as a screen's label takes one text after another.
Engine::Runtime* g_Runtime = nullptr;
RectTransform* g_Rect = nullptr;
Text* g_Label = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    EngineFuzz::QuietLog();
    EngineFuzz::RegisterTypes();
    Engine::RuntimeOptions options;
    options.DataPath = (EngineFuzz::ScratchFolder() / "data").string();
    g_Runtime = new Engine::Runtime(options);
    Engine::Screen::SetResolution(1080, 1920);
    RectTransform* canvas = RectTransform::Create("Canvas");
    canvas->GetGameObject()->AddComponent<Canvas>();
    g_Rect = RectTransform::Create("Label", canvas);
    g_Rect->SetAnchorMin({0.0f, 0.0f});
    g_Rect->SetAnchorMax({0.0f, 0.0f});
    g_Rect->SetPivot({0.0f, 0.0f});
    g_Label = g_Rect->GetGameObject()->AddComponent<Text>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Settings s;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (size >= HeaderBytes)
    {
        s = ReadSettings(data);
        text.remove_prefix(HeaderBytes);
    }
    const std::string font = s.MissingFont ? "NoSuchFont" : "DejaVuSans";

    const RichTextModel model = ParseRichText(text, s.Rich);
    CheckParse(text, model, s.Rich);
    TextGenerationSettings settings;
    settings.Font = font;
    settings.FontSize = s.FontSize;
    settings.WordWrap = s.Wrap;
    settings.WrapWidth = s.Width;
    settings.LineSpacing = s.LineSpacing;
    CheckLayout(model, TextGenerator::Generate(model, settings), settings);
    (void)TextGenerator::GetPreferredSize(text, settings);

    g_Rect->SetSizeDelta({s.Width, s.Height});
    g_Label->SetFont(font);
    g_Label->SetRichText(s.Rich);
    g_Label->SetEnableWordWrapping(s.Wrap);
    g_Label->SetEnableAutoSizing(s.AutoSize);
    g_Label->SetOverflowMode(s.Overflow);
    g_Label->SetAlignment(s.Alignment);
    g_Label->SetFontSize(s.FontSize);
    g_Label->SetFontSizeMin(s.MinSize);
    g_Label->SetFontSizeMax(s.MaxSize);
    g_Label->SetLineSpacing(s.LineSpacing);
    g_Label->SetText(std::string(text));
    CheckLabel(*g_Label, s);
    g_Runtime->AdvanceFrames(1);
    return 0;
}
