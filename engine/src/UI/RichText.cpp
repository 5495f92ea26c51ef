/*
 * Turns a label's text into a flat list of glyphs, line breaks and sprites, then folds that list
 * into plain text and runs of equal style. Parser walks the bytes once; at a '<' TryTag gets the
 * first try, and when it refuses, the index has not moved, so the same bytes come out as ordinary
 * glyphs. Open tags are kept as stacks and counters instead of a tree, and Current copies their
 * state into an element as it is added. BuildRuns has to come after the scan, when the element
 * list is complete.
 */
#include "Engine/UI/RichText.h"

#include "Engine/ColorUtility.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

namespace Engine::UI
{
namespace
{
constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence at i; advances i. Invalid or truncated sequences give U+FFFD and skip one
// byte.
char32_t DecodeOne(std::string_view text, std::size_t& i)
{
    // Plain char may be signed; without the cast a byte such as 0xC3 could turn negative and pass
    // the ASCII test below.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    // Read before any length check, so callers must pass i < text.size().
    const unsigned char lead = byte(i);
    if (lead < 0x80)
    {
        ++i;
        return lead;
    }
    int length = 0;
    char32_t value = 0;
    // The lead byte's high bits give the length and its low bits start the value. For E2 82 AC:
    // 0x02, then 0x82, then 0x20AC, six bits joining per continuation byte.
    if ((lead & 0xE0) == 0xC0)
    {
        length = 2;
        value = lead & 0x1F;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        length = 3;
        value = lead & 0x0F;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        length = 4;
        value = lead & 0x07;
    }
    else
    {
        ++i;
        return kReplacement;
    }
    // Tested before the loop so that the continuation bytes can be read without further range
    // checks.
    if (i + static_cast<std::size_t>(length) > text.size())
    {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k < length; ++k)
    {
        const unsigned char next = byte(i + static_cast<std::size_t>(k));
        if ((next & 0xC0) != 0x80)
        {
            // Steps over the lead byte only, so a good character right behind it survives: C3 41
            // gives U+FFFD and then 'A'.
            ++i;
            return kReplacement;
        }
        value = (value << 6) | (next & 0x3F);
    }
    // Refuses overlong forms (C0 80 would decode to 0, below the two-byte minimum 0x80),
    // surrogates and values beyond Unicode's last code point.
    const char32_t minimum = length == 2 ? 0x80 : (length == 3 ? 0x800 : 0x10000);
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
    {
        ++i;
        return kReplacement;
    }
    i += static_cast<std::size_t>(length);
    return value;
}

// Works byte by byte; the lambda takes unsigned char because tolower is undefined for negative
// values other than EOF.
std::string Lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Returns a view into the caller's buffer, which must outlive the result. Text made only of spaces
// becomes empty.
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    {
        text.remove_suffix(1);
    }
    return text;
}

// Strips the outer spaces first, then one matching pair of quotes; spaces inside the quotes stay.
// The size test keeps a lone quote from counting as both ends.
std::string Unquote(std::string_view value)
{
    value = Trim(value);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
}

// The tag body split into its name, the value after "name=" and the attributes after it.
struct TagParts
{
    std::string Name;
    std::string Value;
    // Tells a bare "color" from "color=" with nothing behind it, since Value is empty in both.
    bool HasValue = false;
    // In written order with duplicates kept; keys are lower-cased, values keep their case.
    std::vector<std::pair<std::string, std::string>> Attributes;
};

// For the body sprite="a b" index=3 this gives Name "sprite", Value "a b" and one attribute, index
// with "3". The '=' has to follow the name directly: in "color =red" the name ends at the space
// and HasValue stays false.
TagParts SplitTag(std::string_view body)
{
    TagParts parts;
    std::size_t i = 0;
    while (i < body.size() && body[i] != '=' && !std::isspace(static_cast<unsigned char>(body[i])))
    {
        ++i;
    }
    parts.Name = Lower(body.substr(0, i));
    // Reads the value at k and leaves k behind it. A quoted value may hold spaces and ends at the
    // same kind of quote, or at the end of the body if that quote never comes.
    auto readValue = [&](std::size_t& k)
    {
        std::string value;
        if (k < body.size() && (body[k] == '"' || body[k] == '\''))
        {
            const char quote = body[k];
            const std::size_t end = body.find(quote, k + 1);
            const std::size_t stop = end == std::string_view::npos ? body.size() : end;
            value = std::string(body.substr(k + 1, stop - k - 1));
            k = end == std::string_view::npos ? body.size() : end + 1;
        }
        else
        {
            const std::size_t start = k;
            while (k < body.size() && !std::isspace(static_cast<unsigned char>(body[k])))
            {
                ++k;
            }
            value = std::string(body.substr(start, k - start));
        }
        return value;
    };
    if (i < body.size() && body[i] == '=')
    {
        ++i;
        parts.Value = readValue(i);
        parts.HasValue = true;
    }
    // Each pass consumes at least a space, a key character or a '=', so the loop ends on odd input
    // too.
    while (i < body.size())
    {
        while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i])))
        {
            ++i;
        }
        const std::size_t keyStart = i;
        while (i < body.size() && body[i] != '=' && !std::isspace(static_cast<unsigned char>(body[i])))
        {
            ++i;
        }
        std::string key = Lower(body.substr(keyStart, i - keyStart));
        std::string value;
        if (i < body.size() && body[i] == '=')
        {
            ++i;
            value = readValue(i);
        }
        // Trailing spaces or a stray '=' leave an empty key, which is dropped along with its
        // value.
        if (!key.empty())
        {
            parts.Attributes.emplace_back(std::move(key), std::move(value));
        }
    }
    return parts;
}

// Expects a lower-case name. Anything starting with '#' passes here; whether it is a colour is
// decided later in Apply.
bool IsKnownTag(const std::string& name)
{
    // "br/" needs its own entry because the name scan in TryTag does not stop at a slash.
    static const char* const kNames[] = {"color", "/color", "b",    "/b",    "i",      "/i", "u",  "/u",
                                         "s",     "/s",     "size", "/size", "sprite", "br", "br/"};
    if (!name.empty() && name[0] == '#')
    {
        return true;
    }
    return std::any_of(std::begin(kNames), std::end(kNames), [&name](const char* n) { return name == n; });
}

// Accepts the text only if the whole of it is a number: "12" passes, "12a" and "" give nullopt.
std::optional<float> ParseNumber(std::string_view text)
{
    text = Trim(text);
    if (text.empty())
    {
        return std::nullopt;
    }
    // strtof needs a terminating zero, which a string_view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    const float value = std::strtof(copy.c_str(), &end);
    if (end == copy.c_str() || *end != '\0')
    {
        return std::nullopt;
    }
    return value;
}

// Good for one Run, which moves the model out. It keeps a view of the text, not a copy.
class Parser
{
public:
    Parser(std::string_view text, bool richText) : m_Text(text), m_Rich(richText) {}

    RichTextModel Run()
    {
        // Room for a short label's elements at once, in a block the allocator keeps at hand (a longer
        // text grows as it goes).
        m_Model.Elements.reserve(std::min<std::size_t>(m_Text.size(), 12));
        std::size_t i = 0;
        while (i < m_Text.size())
        {
            // With rich text off, '<' is decoded like any other character. When TryTag succeeds it
            // has already moved i past the tag.
            if (m_Rich && m_Text[i] == '<' && TryTag(i))
            {
                continue;
            }
            const char32_t c = DecodeOne(m_Text, i);
            // Dropping '\r' makes "\r\n" a single line break; a '\r' on its own leaves no element.
            if (c == '\r')
            {
                continue;
            }
            TextElement element;
            element.Type = c == '\n' ? TextElement::Kind::LineBreak : TextElement::Kind::Glyph;
            element.Codepoint = c;
            element.Style = Current();
            m_Model.Elements.push_back(std::move(element));
        }
        BuildRuns();
        return std::move(m_Model);
    }

private:
    // A snapshot by value: tags that open or close later do not alter elements already added. For
    // colour and size the innermost open tag wins.
    TextStyle Current() const
    {
        TextStyle style;
        if (!m_Colors.empty())
        {
            style.Color = m_Colors.back();
            style.HasColor = true;
        }
        style.Bold = m_Bold > 0;
        style.Italic = m_Italic > 0;
        style.Underline = m_Underline > 0;
        style.Strikethrough = m_Strike > 0;
        if (!m_Sizes.empty())
        {
            style.Size = m_Sizes.back().first;
            style.SizeScale = m_Sizes.back().second;
        }
        return style;
    }

    // Records the problem and lets the parse go on; the offset is that of the tag's '<'.
    void Fail(std::size_t at, const std::string& message)
    {
        m_Model.Errors.push_back("malformed tag at byte " + std::to_string(at) + ": " + message);
    }

    // Reads a tag at i; true (and i past it) when it was one of ours and well formed.
    bool TryTag(std::size_t& i)
    {
        // An empty name, as in "a < b", is not a known tag, so it stays text without an error.
        std::size_t k = i + 1;
        while (k < m_Text.size() && std::string_view("=> \t\r\n<").find(m_Text[k]) == std::string_view::npos)
        {
            ++k;
        }
        const std::string name = Lower(m_Text.substr(i + 1, k - i - 1));
        if (!IsKnownTag(name))
        {
            return false;
        }
        // Quotes are not looked at here, so a '>' inside a quoted value ends the tag.
        const std::size_t close = m_Text.find('>', i + 1);
        const std::size_t nextOpen = m_Text.find('<', i + 1);
        // Another '<' before the '>' means this tag was never closed. In "<b <i>" the first tag is
        // reported and shown as text, and the second still takes effect.
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close))
        {
            Fail(i, "<" + name + " has no closing '>'");
            return false;
        }
        if (!Apply(SplitTag(m_Text.substr(i + 1, close - i - 1)), i))
        {
            return false;
        }
        // Moved only after Apply has succeeded; the false returns above rely on i being untouched.
        i = close + 1;
        return true;
    }

    // Returns false only after calling Fail, and then leaves the stacks, counters and elements
    // unchanged. The name has passed IsKnownTag, so whatever reaches the end of the branches is a
    // sprite.
    bool Apply(const TagParts& tag, std::size_t at)
    {
        const std::string& name = tag.Name;
        // The short form pushes onto the same stack as "color", so "/color" closes it as well.
        if (name[0] == '#')
        {
            Color color;
            if (!ColorUtility::TryParseHtmlString(name, color))
            {
                Fail(at, "unknown colour \"" + name + "\"");
                return false;
            }
            m_Colors.push_back(color);
            return true;
        }
        if (name == "color")
        {
            Color color;
            const std::string value = Unquote(tag.Value);
            if (!tag.HasValue || !ColorUtility::TryParseHtmlString(value, color))
            {
                Fail(at, "unknown colour \"" + value + "\"");
                return false;
            }
            m_Colors.push_back(color);
            return true;
        }
        if (name == "/color")
        {
            // A closing tag with nothing open is swallowed: no error and no text.
            if (!m_Colors.empty())
            {
                m_Colors.pop_back();
            }
            return true;
        }
        if (name == "b" || name == "i" || name == "u" || name == "s")
        {
            // Counting lets equal tags nest: after two "b" and one "/b" the text is still bold.
            ++Counter(name);
            return true;
        }
        if (name == "/b" || name == "/i" || name == "/u" || name == "/s")
        {
            int& counter = Counter(name.substr(1));
            // Held at zero so that a stray closing tag does not cancel the next opening one.
            counter = std::max(0, counter - 1);
            return true;
        }
        if (name == "size")
        {
            return ApplySize(Unquote(tag.Value), at);
        }
        if (name == "/size")
        {
            if (!m_Sizes.empty())
            {
                m_Sizes.pop_back();
            }
            return true;
        }
        if (name == "br" || name == "br/")
        {
            TextElement element;
            element.Type = TextElement::Kind::LineBreak;
            element.Codepoint = '\n';
            element.Style = Current();
            m_Model.Elements.push_back(std::move(element));
            return true;
        }
        // sprite
        std::string spriteName;
        // With several "name" attributes the last one wins. The value after "sprite=" is used
        // next, and "index" last of all, kept as text such as "3".
        for (const auto& [key, value] : tag.Attributes)
        {
            if (key == "name")
            {
                spriteName = value;
            }
        }
        if (spriteName.empty() && tag.HasValue && !tag.Value.empty())
        {
            spriteName = tag.Value;
        }
        if (spriteName.empty())
        {
            for (const auto& [key, value] : tag.Attributes)
            {
                if (key == "index")
                {
                    spriteName = value;
                }
            }
        }
        // BuildRuns tells sprite runs from text runs by a non-empty name, so an empty one must not
        // get through.
        if (spriteName.empty())
        {
            Fail(at, "<sprite> without a name");
            return false;
        }
        TextElement element;
        element.Type = TextElement::Kind::Sprite;
        element.SpriteName = spriteName;
        element.Style = Current();
        m_Model.Elements.push_back(std::move(element));
        return true;
    }

    // Pushes one entry on success. Inside size 20, "150%" pushes 30; with no size open it pushes
    // scale 1.5, and "50%" within that gives 0.75.
    bool ApplySize(const std::string& value, std::size_t at)
    {
        std::string_view text = Trim(value);
        // Zero means that no absolute size is known, either because nothing is open or because
        // only percentages are.
        const float baseAbsolute = m_Sizes.empty() ? 0.0f : m_Sizes.back().first;
        const float baseScale = m_Sizes.empty() ? 1.0f : m_Sizes.back().second;
        if (!text.empty() && text.back() == '%')
        {
            const std::optional<float> percent = ParseNumber(text.substr(0, text.size() - 1));
            if (!percent || *percent <= 0.0f)
            {
                Fail(at, "unusable size \"" + value + "\"");
                return false;
            }
            if (baseAbsolute > 0.0f)
            {
                m_Sizes.emplace_back(baseAbsolute * *percent / 100.0f, 1.0f);
            }
            else
            {
                m_Sizes.emplace_back(0.0f, baseScale * *percent / 100.0f);
            }
            return true;
        }
        if (text.size() > 2 && text.substr(text.size() - 2) == "px")
        {
            text.remove_suffix(2);
        }
        // The sign alone makes a size relative: inside size 20, "+4" gives 24 and "-4" gives 16,
        // while "-20" is refused because nothing would be left.
        const bool relative = !text.empty() && (text.front() == '+' || text.front() == '-');
        const std::optional<float> number = ParseNumber(text);
        if (!number || (!relative && *number <= 0.0f))
        {
            Fail(at, "unusable size \"" + value + "\"");
            return false;
        }
        if (relative)
        {
            // Relative to the enclosing absolute size only; without one the offset cannot be placed.
            if (baseAbsolute <= 0.0f || baseAbsolute + *number <= 0.0f)
            {
                Fail(at, "relative size \"" + value + "\" without an enclosing size");
                return false;
            }
            m_Sizes.emplace_back(baseAbsolute + *number, 1.0f);
            return true;
        }
        m_Sizes.emplace_back(*number, 1.0f);
        return true;
    }

    // Hands out a reference so that Apply can change the counter in place. Names other than b, i
    // and u end up at the strikethrough counter; Apply passes only "s" besides those.
    int& Counter(const std::string& name)
    {
        if (name == "b")
        {
            return m_Bold;
        }
        if (name == "i")
        {
            return m_Italic;
        }
        if (name == "u")
        {
            return m_Underline;
        }
        return m_Strike;
    }

    // A sprite gets a run of its own and adds nothing to PlainText. Line breaks go in as '\n',
    // because their Codepoint holds it.
    void BuildRuns()
    {
        for (const TextElement& element : m_Model.Elements)
        {
            if (element.Type == TextElement::Kind::Sprite)
            {
                TextRun run;
                run.Sprite = element.SpriteName;
                run.Style = element.Style;
                m_Model.Runs.push_back(std::move(run));
                continue;
            }
            AppendUtf8(m_Model.PlainText, element.Codepoint);
            // The empty test must come first, as the others read back(). A sprite run also ends
            // the text run before it, so text around a sprite gives two text runs even when the
            // styles match.
            if (m_Model.Runs.empty() || !m_Model.Runs.back().Sprite.empty() ||
                !(m_Model.Runs.back().Style == element.Style))
            {
                TextRun run;
                run.Style = element.Style;
                m_Model.Runs.push_back(std::move(run));
            }
            AppendUtf8(m_Model.Runs.back().Text, element.Codepoint);
        }
    }

    std::string_view m_Text;
    bool m_Rich;
    RichTextModel m_Model;
    std::vector<Color> m_Colors;
    // Absolute size and scale. Either the size is above zero and the scale 1, or the size is 0 and
    // the scale applies to a base size not known here.
    std::vector<std::pair<float, float>> m_Sizes;
    int m_Bold = 0;
    int m_Italic = 0;
    int m_Underline = 0;
    int m_Strike = 0;
};
} // namespace

// The reverse of DecodeOne: 0x20AC becomes E2 82 AC. The value is not checked, so c has to be a
// valid code point, as DecodeOne's results are.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80)
    {
        out.push_back(static_cast<char>(c));
    }
    else if (c < 0x800)
    {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    else if (c < 0x10000)
    {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    else
    {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Same contract as DecodeOne: i must be inside the text, and it moves by at least one byte, so a
// loop up to size() ends.
char32_t DecodeUtf8(std::string_view text, std::size_t& i)
{
    return DecodeOne(text, i);
}

// Each call starts from a fresh Parser, so no open tag carries over from one text to the next.
// With richText false, tags stay visible as glyphs, but '\r' is still dropped.
RichTextModel ParseRichText(std::string_view text, bool richText)
{
    return Parser(text, richText).Run();
}
} // namespace Engine::UI
