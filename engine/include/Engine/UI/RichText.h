#pragma once
// RichText: the parser of rich-text tags into a flat list of elements (glyphs, inline sprites, line
// breaks) with their style, and runs of equal style for a view model.
//
// Tags: <color=#RGB>, <color=#RRGGBB>, <color=#RRGGBBAA>, <color="#...">, <color=red> ... </color>;
// <b> </b>, <i> </i>, <u> </u>, <s> </s>; <size=30> (font units), <size=150%> ... </size>;
// <sprite name="coin">, <sprite name=coin>, <sprite="coin"> (one em wide); <br> (line break).
// Closing tags pop the innermost open tag of their kind; a closing tag with nothing open is dropped.
// A '<' that does not start one of these tag names is plain text ("a < b", "<3"). A known tag that
// is malformed (no closing '>', an unusable value) is kept as plain text and reported in Errors; the
// Text component logs it once per text.
//
//   Engine::UI::RichTextModel m = Engine::UI::ParseRichText("Earn <sprite name=\"cash\">
//   <color=#FF0000>5</color>");
//   // m.PlainText == "Earn  5"; m.Runs: "Earn ", sprite "cash", " ", "5" in red

#include "Engine/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine::UI
{
struct TextStyle
{
    Engine::Color Color = Engine::Color::White();
    bool HasColor = false; // false: the text component's colour
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strikethrough = false;
    float Size = 0.0f;      // absolute size from a <size=N> tag; 0 when none
    float SizeScale = 1.0f; // from <size=N%>, applied when Size is 0

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct TextElement
{
    enum class Kind
    {
        Glyph,
        Sprite,
        LineBreak,
    };
    Kind Type = Kind::Glyph;
    char32_t Codepoint = 0;
    std::string SpriteName;
    TextStyle Style;
};

struct TextRun
{
    std::string Text;   // UTF-8, empty for a sprite
    std::string Sprite; // the sprite name of a sprite run
    TextStyle Style;
};

struct RichTextModel
{
    std::vector<TextElement> Elements;
    std::vector<TextRun> Runs;
    // The glyphs and line breaks as UTF-8, without tags or sprites.
    std::string PlainText;
    // One message per malformed tag.
    std::vector<std::string> Errors;
};

// With richText false every character is plain text (only '\n' breaks lines). Invalid UTF-8 bytes
// become U+FFFD.
RichTextModel ParseRichText(std::string_view text, bool richText = true);

// UTF-8 helpers shared by the text code.
void AppendUtf8(std::string& out, char32_t codepoint);
// The character at byte i, moving i past it; an invalid or cut sequence is U+FFFD and one byte.
char32_t DecodeUtf8(std::string_view text, std::size_t& i);
} // namespace Engine::UI
