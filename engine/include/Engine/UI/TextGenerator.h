#pragma once
// TextGenerator: measures and lays out text with the font's own metrics (FreeType, unscaled font
// units, so the same text gives the same size on every machine). Fonts are TrueType files named
// "<font>.ttf" in the font directory (default: the Debian DejaVu folder); bold and italic runs use
// "<font>-Bold", "<font>-Oblique" / "<font>-Italic" and "<font>-BoldOblique" when those exist.
//
//   Engine::UI::TextGenerationSettings s; s.FontSize = 32; s.WrapWidth = 400;
//   Engine::UI::TextLayout layout = Engine::UI::TextGenerator::Generate(Engine::UI::ParseRichText(text), s);
//   layout.Lines.size(); layout.Width; layout.Height;
//
// Rules:
//   advance of a glyph = font advance x size / units per em, plus the font's kerning with the previous
//   glyph of the same face and size; an inline sprite is one em (its size) wide and ends kerning;
//   line height = the font's line spacing (ascender - descender + gap) x size x LineSpacing, the
//   largest size on the line deciding;
//   word wrap: a line breaks at its last space before the width is exceeded (the spaces stay at the end
//   of the line and are not counted in its width); a word wider than the width breaks between
//   characters; '\n' and <br> always break; a wrap width of 0 or less means no wrapping.
//   The layout's width is its widest line, its height the sum of its line heights; empty text has no
//   lines and size 0.
// A font that cannot be loaded is reported once with an error line and measured as 0.5 em per
// character with a line height of 1.2 em.

#include "Engine/UI/RichText.h"
#include "Engine/Vector2.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine::UI
{
struct TextGenerationSettings
{
    std::string Font = "DejaVuSans";
    float FontSize = 36.0f;
    bool WordWrap = true;
    float WrapWidth = 0.0f;
    float LineSpacing = 1.0f;
};

struct TextLine
{
    std::string Text; // UTF-8 of the glyphs on the line, trailing spaces included
    float Width = 0.0f;
    float Height = 0.0f;
    int FirstElement = 0;
    int ElementCount = 0;
};

struct TextLayout
{
    std::vector<TextLine> Lines;
    float Width = 0.0f;
    float Height = 0.0f;
    // Per element: its x from its line's start (kerning included) and its own advance.
    std::vector<float> ElementX;
    std::vector<float> ElementWidth;
};

class TextGenerator
{
public:
    static TextLayout Generate(const RichTextModel& model, const TextGenerationSettings& settings);
    // The laid-out size of a text (rich text parsed).
    static Vector2 GetPreferredSize(std::string_view text, const TextGenerationSettings& settings);

    static bool IsFontAvailable(const std::string& font);
    static float GetAdvance(const std::string& font, char32_t codepoint, float size);
    static float GetKerning(const std::string& font, char32_t left, char32_t right, float size);
    static float GetLineHeight(const std::string& font, float size);

    // Where fonts are looked up (process-wide; loaded fonts are kept).
    static void SetFontDirectory(std::string directory);
    static const std::string& GetFontDirectory();
    // A number that changes with every SetFontDirectory: what was measured before may measure apart.
    static unsigned GetFontDirectoryGeneration();
};
} // namespace Engine::UI
