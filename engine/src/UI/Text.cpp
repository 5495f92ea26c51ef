/*
 * Lays out a string inside a rectangle and turns the result into coloured quads. Setters store a
 * value and mark the cached layout stale; EnsureLayout rebuilds it on demand, picking the font
 * size, the shown lines, any ellipsis and the alignment offsets. The result in m_Info serves both
 * GetTextInfo and OnPopulateMesh. Preferred sizes take a separate path with their own cache and
 * leave m_Info alone.
 */
#include "Engine/UI/Text.h"

#include "Engine/Debug.h"
#include "Engine/Mathf.h"
#include "Engine/UI/HitTest.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/TextGenerator.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI
{
namespace
{
// Tolerance for float rounding when sizes are compared with the rectangle, so that a line wrapped
// to exactly the available width is not judged too wide.
constexpr float kSlack = 0.001f;
constexpr char32_t kEllipsis = 0x2026;

struct Shown
{
    std::vector<TextLineInfo> Lines;
    bool Truncated = false;
    Vector2 Size;
};
} // namespace

// The cached layout is dropped in either case. Pass true when the change can alter the preferred
// size, because only then do the layout data of this object need to be marked dirty as well.
void Text::Changed(bool layout)
{
    m_LayoutValid = false;
    SetVerticesDirty();
    if (layout)
    {
        SetLayoutDirty();
    }
}

void Text::SetText(std::string text)
{
    // Setting an equal text costs nothing: neither the layout nor the vertices are marked dirty.
    if (text == m_Text)
    {
        return;
    }
    m_Text = std::move(text);
    Changed(true);
}

void Text::SetFont(std::string font)
{
    m_Font = std::move(font);
    Changed(true);
}

// With auto-sizing on, this gives the size the last layout chose; while that layout is stale it
// falls back to the configured size.
float Text::GetFontSize() const
{
    return m_EnableAutoSizing && m_LayoutValid ? m_Info.FontSize : m_FontSize;
}

void Text::SetFontSize(float size)
{
    m_FontSize = size;
    Changed(true);
}

void Text::SetEnableAutoSizing(bool enable)
{
    m_EnableAutoSizing = enable;
    Changed(true);
}

void Text::SetFontSizeMin(float size)
{
    m_FontSizeMin = size;
    // New bounds may be wrong in a new way, so the warning in EnsureLayout is allowed once more.
    m_ReportedAutoSizeBounds = false;
    Changed(true);
}

void Text::SetFontSizeMax(float size)
{
    m_FontSizeMax = size;
    m_ReportedAutoSizeBounds = false;
    Changed(true);
}

void Text::SetAlignment(TextAnchor alignment)
{
    m_Alignment = alignment;
    // Alignment only moves the lines within the rectangle and is not read by GetPreferredValues,
    // so the preferred size stays the same.
    Changed(false);
}

void Text::SetEnableWordWrapping(bool wrap)
{
    m_EnableWordWrapping = wrap;
    Changed(true);
}

void Text::SetOverflowMode(TextOverflowMode mode)
{
    m_OverflowMode = mode;
    // The preferred size is measured without regard to the overflow mode, so a redraw is enough.
    Changed(false);
}

void Text::SetRichText(bool richText)
{
    m_RichText = richText;
    Changed(true);
}

void Text::SetLineSpacing(float spacing)
{
    m_LineSpacing = spacing;
    Changed(true);
}

// Size used for preferred values. With auto-sizing this is the upper bound rather than the fitted
// size, since the fitted size itself depends on the rectangle.
float Text::LayoutFontSize() const
{
    return m_EnableAutoSizing ? AutoSizeBounds().second : m_FontSize;
}

// Gives the bounds in ascending order whichever way round they were set: a minimum of 40 and a
// maximum of 12 yield 12 and 40, provided the cap is not lower. Negative values and NaN fail the
// comparison and become 0.
std::pair<float, float> Text::AutoSizeBounds() const
{
    // Sizes are searched in hundredths as integers: the bounds must be sizes that fit them.
    const auto within = [](float size) { return size >= 0.0f ? std::min(size, MaxAutoSizeFontSize) : 0.0f; };
    const float a = within(m_FontSizeMin);
    const float b = within(m_FontSizeMax);
    return {std::min(a, b), std::max(a, b)};
}

std::string Text::GetParsedText() const
{
    return ParseRichText(m_Text, m_RichText).PlainText;
}

Vector2 Text::GetPreferredValues(float width) const
{
    TextGenerationSettings settings;
    settings.Font = m_Font;
    settings.FontSize = LayoutFontSize();
    settings.WordWrap = m_EnableWordWrapping;
    settings.WrapWidth = width;
    settings.LineSpacing = m_LineSpacing;
    const unsigned fonts = TextGenerator::GetFontDirectoryGeneration();
    // One slot holds the unwrapped measurement and the other the wrapped one, so asking for the
    // width and then the height does not evict either result.
    PreferredSize& kept = m_Preferred[width > 0.0f ? 1 : 0];
    const TextGenerationSettings& was = kept.Settings;
    // Every input of the measurement is compared, including the font directory generation, because
    // the same font name can mean different metrics after the directory changes.
    if (kept.Valid && was.WrapWidth == width && was.FontSize == settings.FontSize &&
        was.LineSpacing == settings.LineSpacing && was.WordWrap == settings.WordWrap && kept.RichText == m_RichText &&
        kept.Fonts == fonts && kept.Text == m_Text && was.Font == settings.Font)
    {
        return kept.Size;
    }
    const TextLayout layout = TextGenerator::Generate(ParseRichText(m_Text, m_RichText), settings);
    kept = {true, m_Text, m_RichText, std::move(settings), fonts, {layout.Width, layout.Height}};
    return kept.Size;
}

float Text::GetPreferredWidth() const
{
    // A width of 0 turns wrapping off in TextGenerator::Generate, so this is the width of the text
    // broken only at its own line breaks.
    return GetPreferredValues(0.0f).x;
}

float Text::GetPreferredHeight() const
{
    const RectTransform* rect = GetRectTransform();
    // The height depends on the current width of the rectangle, so that width must be settled
    // first. Without a rectangle the text is measured unwrapped.
    return GetPreferredValues(rect != nullptr ? rect->GetRect().width : 0.0f).y;
}

void Text::ForceMeshUpdate()
{
    // The layout is dropped even if no setter ran, so the text is measured afresh, for instance
    // with fonts from a new directory.
    m_LayoutValid = false;
    EnsureLayout();
    SetVerticesDirty();
    Rebuild();
}

// The reference points at m_Info, which the next rebuild overwrites; copy what must outlive a
// change to the text or its rectangle.
const TextInfo& Text::GetTextInfo()
{
    EnsureLayout();
    return m_Info;
}

void Text::EnsureLayout()
{
    const RectTransform* rect = GetRectTransform();
    const Vector2 size = rect != nullptr ? rect->GetSize() : Vector2{};
    // The size is compared as well as the flag, so a resized rectangle leads to a new layout
    // without any setter being called.
    if (m_LayoutValid && size.x == m_LayoutRectSize.x && size.y == m_LayoutRectSize.y)
    {
        return;
    }
    RichTextModel parsed = ParseRichText(m_Text, m_RichText);
    // Layout runs often, so a faulty text is reported once until another faulty text takes its
    // place in m_ReportedText.
    if (!parsed.Errors.empty() && m_ReportedText != m_Text)
    {
        std::string message = "Text '" + HitTest::PathOf(GetGameObject()) + "': ";
        for (std::size_t i = 0; i < parsed.Errors.size(); ++i)
        {
            message += (i == 0 ? "" : "; ") + parsed.Errors[i];
        }
        Debug::LogWarning(message + " (shown as plain text)");
        m_ReportedText = m_Text;
    }

    TextGenerationSettings settings;
    settings.Font = m_Font;
    settings.WordWrap = m_EnableWordWrapping;
    settings.WrapWidth = size.x;
    settings.LineSpacing = m_LineSpacing;

    float fontSize = m_FontSize;
    if (m_EnableAutoSizing)
    {
        const auto [low, high] = AutoSizeBounds();
        const auto usable = [](float bound) { return bound >= 0.0f && bound <= MaxAutoSizeFontSize; };
        if (!(usable(m_FontSizeMin) && usable(m_FontSizeMax)) && !m_ReportedAutoSizeBounds)
        {
            Debug::LogWarning("Text '" + HitTest::PathOf(GetGameObject()) + "': auto-size between " +
                              std::to_string(m_FontSizeMin) + " and " + std::to_string(m_FontSizeMax) +
                              " is not within font sizes 0 to " + std::to_string(MaxAutoSizeFontSize) +
                              "; sizes " + std::to_string(low) + " to " + std::to_string(high) + " are used");
            m_ReportedAutoSizeBounds = true;
        }
        // Written as a negated comparison so that NaN also lands here. No size could be fitted to
        // such a rectangle, so the search is skipped.
        if (!(size.x > 0.0f) || !(size.y > 0.0f))
        {
            if (!m_ReportedAutoSize)
            {
                Debug::LogWarning(
                    "Text '" + HitTest::PathOf(GetGameObject()) +
                    "': auto-size in a rectangle of zero or negative size; the minimum size is used");
                m_ReportedAutoSize = true;
            }
            fontSize = low;
        }
        else
        {
            // A usable rectangle re-arms the warning, so a later collapse to zero size is reported
            // again.
            m_ReportedAutoSize = false;
            // Lays out the whole text at a trial size. It overwrites settings.FontSize, which is
            // why the chosen size is assigned again after the search.
            auto fits = [&](int hundredths)
            {
                settings.FontSize = static_cast<float>(hundredths) / 100.0f;
                const TextLayout trial = TextGenerator::Generate(parsed, settings);
                return trial.Width <= size.x + kSlack && trial.Height <= size.y + kSlack;
            };
            int lo = static_cast<int>(std::lround(low * 100.0f));
            int hi = static_cast<int>(std::lround(high * 100.0f));
            // If even the lower bound is too big, it is used anyway and the overflow mode deals
            // with what sticks out.
            if (!fits(lo))
            {
                hi = lo;
            }
            else
            {
                // Largest size that fits: invariant fits(lo).
                while (lo < hi)
                {
                    // Rounding up keeps the loop moving: with lo 1000 and hi 1001, mid is 1001, so
                    // either lo rises or hi falls. Rounding down would give 1000 again and never
                    // end.
                    const int mid = lo + (hi - lo + 1) / 2;
                    if (fits(mid))
                    {
                        lo = mid;
                    }
                    else
                    {
                        hi = mid - 1;
                    }
                }
            }
            fontSize = static_cast<float>(lo) / 100.0f;
        }
    }
    settings.FontSize = fontSize;
    TextLayout layout = TextGenerator::Generate(parsed, settings);

    // Which lines are shown.
    std::size_t shownCount = layout.Lines.size();
    bool truncated = false;
    if (m_OverflowMode != TextOverflowMode::Overflow)
    {
        float height = 0.0f;
        shownCount = 0;
        for (const TextLine& line : layout.Lines)
        {
            // Lines are taken from the top until one does not fit: with a height of 50 and lines
            // of 20, the third would reach 60, so two are shown. If the first is already too tall,
            // none is.
            if (height + line.Height > size.y + kSlack)
            {
                break;
            }
            height += line.Height;
            ++shownCount;
        }
        truncated = shownCount < layout.Lines.size();
    }

    std::vector<TextLineInfo> lines;
    lines.reserve(shownCount);
    const float ellipsisWidth = TextGenerator::GetAdvance(m_Font, kEllipsis, fontSize);
    for (std::size_t l = 0; l < shownCount; ++l)
    {
        TextLine& source = layout.Lines[l];
        TextLineInfo line;
        line.Text = std::move(source.Text);
        line.Width = source.Width;
        line.Height = source.Height;
        const bool lastShown = l + 1 == shownCount;
        // A line can be too wide without any line being cut off below, for instance when wrapping
        // is off; it then gets its own ellipsis.
        const bool tooWide = source.Width > size.x + kSlack;
        if (m_OverflowMode == TextOverflowMode::Ellipsis && ((truncated && lastShown) || tooWide))
        {
            // Keep the longest prefix of glyphs that leaves room for the ellipsis.
            std::string text;
            float width = 0.0f;
            const int end = source.FirstElement + source.ElementCount;
            for (int k = source.FirstElement; k < end; ++k)
            {
                const TextElement& e = parsed.Elements[static_cast<std::size_t>(k)];
                const float right = layout.ElementX[static_cast<std::size_t>(k)] +
                                    layout.ElementWidth[static_cast<std::size_t>(k)];
                // With a width of 100 and an ellipsis of 10, a glyph ending at 80 stays and one
                // ending at 91 stops the loop. If nothing fits, the line becomes the ellipsis
                // alone.
                if (right + ellipsisWidth > size.x + kSlack)
                {
                    break;
                }
                if (e.Type == TextElement::Kind::Glyph)
                {
                    AppendUtf8(text, e.Codepoint);
                }
                // Blanks do not move the width, which matches the removal of trailing blanks
                // below: the ellipsis follows the last element that is not a blank.
                if (!(e.Type == TextElement::Kind::Glyph && (e.Codepoint == ' ' || e.Codepoint == '\t')))
                {
                    width = right;
                }
            }
            while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
            {
                text.pop_back();
            }
            AppendUtf8(text, kEllipsis);
            line.Text = std::move(text);
            line.Width = width + ellipsisWidth;
            truncated = true;
        }
        lines.push_back(std::move(line));
    }

    float shownWidth = 0.0f;
    float shownHeight = 0.0f;
    for (const TextLineInfo& line : lines)
    {
        shownWidth = std::max(shownWidth, line.Width);
        shownHeight += line.Height;
    }
    const float alignX = AlignmentOnAxis(m_Alignment, 0);
    const float alignY = AlignmentOnAxis(m_Alignment, 1);
    // The factor shares out the free space: 100 high with 40 of text and a factor of 0.5 starts at
    // 30. When the text is taller than the rectangle the free space is negative, and the overflow
    // is split in the same proportion.
    float y = (size.y - shownHeight) * alignY;
    for (TextLineInfo& line : lines)
    {
        line.X = (size.x - line.Width) * alignX;
        line.Y = y;
        y += line.Height;
    }

    // The parsed model can be moved only now, because the ellipsis loop above still reads its
    // elements.
    m_Info.Parsed = std::move(parsed);
    m_Info.Lines = std::move(lines);
    m_Info.FontSize = fontSize;
    m_Info.Size = {shownWidth, shownHeight};
    m_Info.Truncated = truncated;
    m_LayoutValid = true;
    m_LayoutRectSize = size;
}

void Text::OnPopulateMesh(VertexHelper& vh)
{
    EnsureLayout();
    const RectTransform* rect = GetRectTransform();
    if (rect == nullptr)
    {
        return;
    }
    // One quad per visible character of the shown lines (the line's box, one advance wide).
    const Rect r = rect->GetRect();
    const Color32 base = Color32::FromColor(m_Color);
    for (const TextLineInfo& line : m_Info.Lines)
    {
        float x = r.XMin() + line.X;
        // Line offsets count downwards from the top edge while the mesh has y pointing up, hence
        // the subtraction.
        const float top = r.YMax() - line.Y;
        // The line's text holds glyphs only (no tags, no carriage returns).
        for (std::size_t i = 0; i < line.Text.size();)
        {
            // The loop has no increment of its own; decoding moves i past the bytes of the
            // character.
            const char32_t c = DecodeUtf8(line.Text, i);
            const float advance = TextGenerator::GetAdvance(m_Font, c, m_Info.FontSize);
            if (c != ' ' && c != '\t')
            {
                vh.AddQuad({x, top - line.Height}, {x + advance, top}, base);
            }
            // Blanks get no quad but still push the following characters along.
            x += advance;
        }
    }
    // Colour tags tint the quads of their glyphs, in order.
    int quad = 0;
    UIVertex vertex;
    for (const TextElement& e : m_Info.Parsed.Elements)
    {
        // This must skip the same characters as the quad loop above, or the counter would drift
        // away from the quads.
        if (e.Type != TextElement::Kind::Glyph || e.Codepoint == ' ' || e.Codepoint == '\t')
        {
            continue;
        }
        // The elements cover the whole text, including lines that are not shown, so the walk ends
        // when the quads run out. Quad 2, for example, owns vertices 8 to 11.
        if (quad * 4 + 3 >= vh.GetCurrentVertCount())
        {
            break;
        }
        if (e.Style.HasColor)
        {
            Color tinted = e.Style.Color;
            // The tag replaces the colour, but the text's own alpha still applies: 0.5 in the tag
            // and 0.5 on the text give 0.25, so fading the text fades tinted glyphs too.
            tinted.a *= m_Color.a;
            for (int k = 0; k < 4; ++k)
            {
                vh.PopulateUIVertex(vertex, quad * 4 + k);
                vertex.color = Color32::FromColor(tinted);
                vh.SetUIVertex(vertex, quad * 4 + k);
            }
        }
        ++quad;
    }
}
} // namespace Engine::UI
