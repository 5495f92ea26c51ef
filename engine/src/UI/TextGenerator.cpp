/*
 * Measures rich text with FreeType metrics and breaks it into lines. A single FontLibrary owns the
 * FreeType library and the loaded faces, and each face caches its advances and kerning in em
 * units, which callers multiply by a font size. Generate first measures every element, then places
 * them from left to right and closes a line at a break or when the width runs out. The
 * single-value queries use the same faces. Measuring can load a face or fill a cache, so calls
 * from several threads need outside locking.
 */
#include "Engine/UI/TextGenerator.h"

#include "Engine/Debug.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <unordered_map>

namespace Engine::UI
{
namespace
{
// Metrics of one font face in unscaled font units. A face that failed to load measures every
// character as half an em with a line height of 1.2 em.
class FontFace
{
public:
    FontFace() = default;
    // The destructor releases the FreeType face, so a copy would release it twice.
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;
    ~FontFace()
    {
        if (m_Face != nullptr)
        {
            FT_Done_Face(m_Face);
        }
    }

    bool Load(FT_Library library, const std::string& path)
    {
        if (library == nullptr || FT_New_Face(library, path.c_str(), 0, &m_Face) != 0)
        {
            // A null face is the mark of a failed load; the measuring methods test it and answer
            // with the fallback metrics.
            m_Face = nullptr;
            return false;
        }
        // The measuring methods divide by this value, so a face without it is treated as not
        // loaded.
        if (m_Face->units_per_EM == 0)
        {
            FT_Done_Face(m_Face);
            m_Face = nullptr;
            return false;
        }
        m_UnitsPerEm = m_Face->units_per_EM;
        // The descender is normally negative, so subtracting it adds to the height: an ascender of
        // 1900 and a descender of -500 give 2400 units.
        m_LineSpacing = m_Face->height > 0 ? m_Face->height : m_Face->ascender - m_Face->descender;
        m_HasKerning = FT_HAS_KERNING(m_Face);
        return true;
    }

    bool IsLoaded() const { return m_Face != nullptr; }

    // Result in em: 1024 units in a face of 2048 units per em give 0.5, which is 10 at size 20.
    float Advance(char32_t c)
    {
        if (m_Face == nullptr)
        {
            return 0.5f;
        }
        const auto it = m_Advances.find(c);
        if (it != m_Advances.end())
        {
            return it->second;
        }
        // A character the font lacks maps to glyph 0, so it takes the width of the font's
        // missing-glyph shape.
        const FT_UInt glyph = FT_Get_Char_Index(m_Face, c);
        FT_Fixed advance = 0;
        // Unscaled loading returns plain font units, so no pixel size has to be set on the face
        // and one cached value serves every font size.
        if (FT_Get_Advance(m_Face, glyph, FT_LOAD_NO_SCALE, &advance) != 0)
        {
            advance = 0;
        }
        const float em = static_cast<float>(advance) / static_cast<float>(m_UnitsPerEm);
        m_Advances.emplace(c, em);
        return em;
    }

    float Kerning(char32_t left, char32_t right)
    {
        if (m_Face == nullptr || !m_HasKerning)
        {
            return 0.0f;
        }
        // The left character fills the upper half and the right one the lower half, so the pairs
        // AV and VA have separate entries.
        const std::uint64_t key = (static_cast<std::uint64_t>(left) << 32) | right;
        const auto it = m_Kerning.find(key);
        if (it != m_Kerning.end())
        {
            return it->second;
        }
        FT_Vector delta{0, 0};
        if (FT_Get_Kerning(m_Face, FT_Get_Char_Index(m_Face, left), FT_Get_Char_Index(m_Face, right),
                           FT_KERNING_UNSCALED, &delta) != 0)
        {
            // A failed look-up counts as no kerning, and the zero is cached like any other result.
            delta.x = 0;
        }
        const float em = static_cast<float>(delta.x) / static_cast<float>(m_UnitsPerEm);
        m_Kerning.emplace(key, em);
        return em;
    }

    float LineSpacing() const
    {
        return m_Face != nullptr ? static_cast<float>(m_LineSpacing) / static_cast<float>(m_UnitsPerEm)
                                 : 1.2f;
    }

private:
    FT_Face m_Face = nullptr;
    int m_UnitsPerEm = 1;
    int m_LineSpacing = 0;
    bool m_HasKerning = false;
    std::unordered_map<char32_t, float> m_Advances;
    std::unordered_map<std::uint64_t, float> m_Kerning;
};

class FontLibrary
{
public:
    static FontLibrary& Get()
    {
        // Created on first use, so FreeType is not started until some text is measured or a font
        // setting is touched.
        static FontLibrary s_Library;
        return s_Library;
    }
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    ~FontLibrary()
    {
        // The faces must go first: closing the library destroys the faces still open in it, and
        // their destructors would then release them again.
        m_Faces.clear();
        if (m_Library != nullptr)
        {
            FT_Done_FreeType(m_Library);
        }
    }

    std::string Directory = "/usr/share/fonts/truetype/dejavu";
    // Rises with each change of directory; callers that keep measurements compare it to notice
    // that theirs are out of date.
    unsigned Generation = 0;

    // The face of the font, loading it on first use; a font that cannot be loaded is reported once.
    FontFace& Face(const std::string& font)
    {
        // Most texts use one font: the last one asked for is answered without the look-up.
        if (m_LastFace != nullptr && font == m_LastFont)
        {
            return *m_LastFace;
        }
        const auto it = m_Faces.find(font);
        if (it != m_Faces.end())
        {
            return Remember(font, *it->second);
        }
        auto face = std::make_unique<FontFace>();
        const std::string path = Directory + "/" + font + ".ttf";
        // A face that fails to load is stored all the same. That is what limits the report to once
        // per font, and later calls get the fallback metrics from the map.
        if (!face->Load(m_Library, path))
        {
            Debug::LogError("Text: font '" + font + "' could not be loaded from " + path +
                            "; measuring with 0.5 em per character");
        }
        // The reference is taken before the pointer moves into the map; the object itself stays
        // where it is on the heap.
        FontFace& stored = *face;
        m_Faces.emplace(font, std::move(face));
        return Remember(font, stored);
    }

    // The styled variant when the font has one, else the font itself (no report for a missing variant).
    FontFace& Styled(const std::string& font, bool bold, bool italic)
    {
        if (!bold && !italic)
        {
            return Face(font);
        }
        // Font X gives the keys X|b for bold, X|i for italic and X|bi for both.
        const std::string key = font + (bold ? "|b" : "|") + (italic ? "i" : "");
        const auto it = m_Variants.find(key);
        if (it != m_Variants.end())
        {
            return *it->second;
        }
        std::vector<std::string> names;
        if (bold && italic)
        {
            names = {font + "-BoldOblique", font + "-BoldItalic"};
        }
        else if (bold)
        {
            names = {font + "-Bold"};
        }
        else
        {
            names = {font + "-Oblique", font + "-Italic"};
        }
        FontFace* chosen = nullptr;
        for (const std::string& name : names)
        {
            std::error_code error;
            // The file is checked before Face is asked, because Face would log an error for a
            // missing one. The error-code overload does not throw on a file system error, which
            // then counts as not found.
            if (std::filesystem::exists(Directory + "/" + name + ".ttf", error))
            {
                FontFace& face = Face(name);
                if (face.IsLoaded())
                {
                    chosen = &face;
                    break;
                }
            }
        }
        if (chosen == nullptr)
        {
            // The fallback is remembered as well, so the files are looked for only once per font
            // and style.
            chosen = &Face(font);
        }
        m_Variants.emplace(key, chosen);
        return *chosen;
    }

    // Variants and the last face point into m_Faces, so they are dropped before the faces are
    // destroyed. A FontFace reference obtained earlier is invalid afterwards, so this must not run
    // during a measurement.
    void SetDirectory(std::string directory)
    {
        ++Generation;
        Directory = std::move(directory);
        m_Variants.clear();
        m_LastFace = nullptr;
        m_Faces.clear();
    }

private:
    FontLibrary()
    {
        if (FT_Init_FreeType(&m_Library) != 0)
        {
            // With a null library every load fails, and text is still laid out with the fallback
            // metrics.
            m_Library = nullptr;
        }
    }

    FontFace& Remember(const std::string& font, FontFace& face)
    {
        m_LastFont = font;
        m_LastFace = &face;
        return face;
    }

    FT_Library m_Library = nullptr;
    std::map<std::string, std::unique_ptr<FontFace>> m_Faces;
    std::map<std::string, FontFace*> m_Variants;
    // The face Face answered last (faces stay where they are until the directory changes).
    std::string m_LastFont;
    FontFace* m_LastFace = nullptr;
};

// Characters after which a line may be broken. A no-break space is not among them and so counts as
// part of its word.
bool IsBreakingSpace(char32_t c)
{
    return c == ' ' || c == '\t' || c == 0x200B || c == 0x3000;
}

// An absolute size wins over the scale: with a base of 20, a scale of 1.5 gives 30, while a size
// of 12 stays 12.
float ElementSize(const TextElement& element, float base)
{
    return element.Style.Size > 0.0f ? element.Style.Size : base * element.Style.SizeScale;
}
} // namespace

TextLayout TextGenerator::Generate(const RichTextModel& model, const TextGenerationSettings& settings)
{
    FontLibrary& library = FontLibrary::Get();
    const std::vector<TextElement>& elements = model.Elements;
    const std::size_t count = elements.size();
    TextLayout layout;
    // Both lists run parallel to the elements, and each x is relative to the start of the
    // element's own line. Line breaks keep 0.
    layout.ElementX.assign(count, 0.0f);
    layout.ElementWidth.assign(count, 0.0f);
    if (count == 0)
    {
        return layout;
    }
    // A width of 0 or less means no wrapping, which Text::GetPreferredWidth relies on.
    const bool wrap = settings.WordWrap && settings.WrapWidth > 0.0f;
    const float maxWidth = settings.WrapWidth;

    // Per element: its face (null for sprites and breaks), size and own advance, in one list.
    struct Measure
    {
        FontFace* Face = nullptr;
        float Size = 0.0f;
        float Advance = 0.0f;
    };
    // Measured up front because a word carried to the next line is placed twice, and kerning looks
    // back at the previous element.
    std::vector<Measure> measures(count);
    // The face of each style (plain, italic, bold, bold italic), looked up when first met.
    FontFace* styleFaces[4] = {};
    for (std::size_t i = 0; i < count; ++i)
    {
        const TextElement& e = elements[i];
        Measure& m = measures[i];
        m.Size = ElementSize(e, settings.FontSize);
        if (e.Type == TextElement::Kind::Glyph)
        {
            FontFace*& styled = styleFaces[(e.Style.Bold ? 2 : 0) + (e.Style.Italic ? 1 : 0)];
            if (styled == nullptr)
            {
                styled = &library.Styled(settings.Font, e.Style.Bold, e.Style.Italic);
            }
            m.Face = styled;
            m.Advance = styled->Advance(e.Codepoint) * m.Size;
        }
        else if (e.Type == TextElement::Kind::Sprite)
        {
            // A sprite takes up as much width as its font size.
            m.Advance = m.Size;
        }
    }
    // Supplies the line height for sprites and for lines without any content, which have no face
    // of their own.
    FontFace& baseFace = library.Face(settings.Font);

    // Closes the line made of the elements from first up to but not including end, and adds it to
    // the totals. The tallest element sets the height of the line.
    auto finishLine = [&](std::size_t first, std::size_t end, float visibleWidth)
    {
        TextLine line;
        line.FirstElement = static_cast<int>(first);
        line.ElementCount = static_cast<int>(end - first);
        line.Width = visibleWidth;
        float height = 0.0f;
        for (std::size_t k = first; k < end; ++k)
        {
            const TextElement& e = elements[k];
            if (e.Type == TextElement::Kind::Glyph)
            {
                AppendUtf8(line.Text, e.Codepoint);
                height = std::max(height, measures[k].Face->LineSpacing() * measures[k].Size);
            }
            else if (e.Type == TextElement::Kind::Sprite)
            {
                height = std::max(height, baseFace.LineSpacing() * measures[k].Size);
            }
        }
        // An empty line still takes up the height of the base font, so blank lines in the text
        // stay visible as gaps.
        if (height <= 0.0f)
        {
            height = baseFace.LineSpacing() * settings.FontSize;
        }
        // The setting is a factor on the natural height: a line of 24 with a spacing of 1.5 takes
        // 36.
        line.Height = height * settings.LineSpacing;
        layout.Width = std::max(layout.Width, line.Width);
        layout.Height += line.Height;
        layout.Lines.push_back(std::move(line));
    };

    std::size_t lineStart = 0;
    std::size_t i = 0;
    float x = 0.0f;
    float visible = 0.0f;
    std::size_t lastSpace = SIZE_MAX;
    bool endedWithBreak = false;
    while (i < count)
    {
        const TextElement& e = elements[i];
        endedWithBreak = false;
        if (e.Type == TextElement::Kind::LineBreak)
        {
            // The break itself belongs to neither line, so it is left out of this one and the next
            // starts after it.
            finishLine(lineStart, i, visible);
            lineStart = i + 1;
            i = lineStart;
            x = 0.0f;
            visible = 0.0f;
            lastSpace = SIZE_MAX;
            endedWithBreak = true;
            continue;
        }
        float kern = 0.0f;
        // Kerning applies only between neighbouring glyphs of one line that share face and size;
        // the first glyph of a line gets none.
        if (i > lineStart && e.Type == TextElement::Kind::Glyph &&
            elements[i - 1].Type == TextElement::Kind::Glyph && measures[i - 1].Face == measures[i].Face &&
            measures[i - 1].Size == measures[i].Size)
        {
            kern = measures[i].Face->Kerning(elements[i - 1].Codepoint, e.Codepoint) * measures[i].Size;
        }
        const bool space = e.Type == TextElement::Kind::Glyph && IsBreakingSpace(e.Codepoint);
        // A space never starts a new line but may hang over the edge. Requiring an element already
        // on the line guarantees progress: if a single glyph is wider than the limit, it gets a
        // line to itself instead of looping forever.
        if (wrap && !space && i > lineStart && x + kern + measures[i].Advance > maxWidth + 0.001f)
        {
            if (lastSpace != SIZE_MAX && lastSpace >= lineStart)
            {
                // Break after the last space: the spaces end the line, the word starts the next.
                finishLine(lineStart, lastSpace + 1, visible);
                lineStart = lastSpace + 1;
            }
            else
            {
                // A word longer than the line breaks between characters.
                finishLine(lineStart, i, visible);
                lineStart = i;
            }
            // Goes back to the start of the carried word so that its elements are placed again
            // from 0. With advances of 10 and a limit of 40, "ab cd" overflows at d, the break
            // falls after the space, and c and d move to 0 and 10.
            i = lineStart;
            x = 0.0f;
            visible = 0.0f;
            lastSpace = SIZE_MAX;
            continue;
        }
        layout.ElementX[i] = x + kern;
        layout.ElementWidth[i] = measures[i].Advance;
        x += kern + measures[i].Advance;
        if (space)
        {
            lastSpace = i;
        }
        else
        {
            // Spaces leave this value alone, so those at the end of the text or before a line
            // break add no width.
            visible = x;
            // Spaces before this element are inside the line now; earlier break points stay valid.
        }
        ++i;
    }
    // A text ending in a line break gets one more, empty line, so a single letter followed by a
    // break has two lines.
    if (lineStart < count || endedWithBreak)
    {
        finishLine(lineStart, count, visible);
    }
    return layout;
}

Vector2 TextGenerator::GetPreferredSize(std::string_view text, const TextGenerationSettings& settings)
{
    // Tags are parsed here in every case; a caller that wants them shown as text has to use
    // Generate with its own model.
    const TextLayout layout = Generate(ParseRichText(text, true), settings);
    return {layout.Width, layout.Height};
}

bool TextGenerator::IsFontAvailable(const std::string& font)
{
    // Asking loads the font, so the first question about a missing one logs an error.
    return FontLibrary::Get().Face(font).IsLoaded();
}

float TextGenerator::GetAdvance(const std::string& font, char32_t codepoint, float size)
{
    // Uses the plain face of the font, so bold or italic variants are not taken into account.
    return FontLibrary::Get().Face(font).Advance(codepoint) * size;
}

float TextGenerator::GetKerning(const std::string& font, char32_t left, char32_t right, float size)
{
    return FontLibrary::Get().Face(font).Kerning(left, right) * size;
}

float TextGenerator::GetLineHeight(const std::string& font, float size)
{
    return FontLibrary::Get().Face(font).LineSpacing() * size;
}

void TextGenerator::SetFontDirectory(std::string directory)
{
    FontLibrary::Get().SetDirectory(std::move(directory));
}

const std::string& TextGenerator::GetFontDirectory()
{
    return FontLibrary::Get().Directory;
}

unsigned TextGenerator::GetFontDirectoryGeneration()
{
    // Only a difference from an earlier value matters to callers; the number itself carries no
    // further meaning.
    return FontLibrary::Get().Generation;
}
} // namespace Engine::UI
