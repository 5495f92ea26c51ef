// Text: rich-text parsing, measurement with the DejaVu font's metrics (at size 2048 one font unit is
// one pixel, so the expected widths are the font's own numbers), word wrap, and the text component's
// preferred size, auto-size, overflow, alignment and bad input.

#include "UITestSupport.h"

#include "Engine/LogCapture.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RichText.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/TextGenerator.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace UITests;
using Engine::UI::ParseRichText;
using Engine::UI::RichTextModel;
using Engine::UI::Text;
using Engine::UI::TextGenerationSettings;
using Engine::UI::TextGenerator;
using Engine::UI::TextLayout;
using ::testing::ElementsAre;

namespace
{
// DejaVu Sans, font units (2048 per em): H 1540, A 1401, V 1401, space 651, kerning A-V -131,
// A-A 57, T-o -348; bold A 1585; line spacing 2384; ellipsis 2048.
constexpr float kEm = 2048.0f;
constexpr float kLine = 2384.0f;
constexpr float kH = 1540.0f;
constexpr float kSpace = 651.0f;

// Measures one text at 2048 pixels. The font is left at the settings' default, and the widths
// expected from it are DejaVuSans numbers. A wrapWidth of 0 means no wrapping even with wrap on.
TextLayout Lay(const std::string& text, float wrapWidth, bool wrap = true)
{
    TextGenerationSettings settings;
    settings.FontSize = kEm;
    settings.WrapWidth = wrapWidth;
    settings.WordWrap = wrap;
    return TextGenerator::Generate(ParseRichText(text), settings);
}

std::vector<std::string> LineTexts(const TextLayout& layout)
{
    std::vector<std::string> texts;
    for (const Engine::UI::TextLine& line : layout.Lines)
    {
        texts.push_back(line.Text);
    }
    return texts;
}

class TextTest : public UITest
{
protected:
    // Each call builds its own canvas, so labels made in one test do not share a parent. Warnings
    // about the label carry the path Canvas/Label.
    Text* MakeText(const std::string& content, float width, float height)
    {
        Text* text =
            MakeRect("Label", MakeCanvas(), 0.0f, 0.0f, width, height)->GetGameObject()->AddComponent<Text>();
        text->SetFontSize(kEm);
        text->SetText(content);
        return text;
    }
};
} // namespace

TEST(RichTextTest, TagsBecomeStyledRunsAndSprites)
{
    // The text splits into six runs: "Earn ", the sprite, a space, "5", a space and "now". The
    // sprite adds nothing to the plain text, which is why two spaces meet after Earn.
    const RichTextModel m = ParseRichText("Earn <sprite name=\"cash\"> <color=#FF0000>5</color> <b>now</b>");
    EXPECT_EQ(m.PlainText, "Earn  5 now");
    EXPECT_TRUE(m.Errors.empty());
    ASSERT_EQ(m.Runs.size(), 6u);
    EXPECT_EQ(m.Runs[0].Text, "Earn ");
    EXPECT_EQ(m.Runs[1].Sprite, "cash");
    EXPECT_EQ(m.Runs[3].Text, "5");
    EXPECT_TRUE(m.Runs[3].Style.HasColor);
    EXPECT_EQ(m.Runs[3].Style.Color, Engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_FALSE(m.Runs[4].Style.HasColor);
    EXPECT_EQ(m.Runs[5].Text, "now");
    EXPECT_TRUE(m.Runs[5].Style.Bold);
}

TEST(RichTextTest, PlainTextAndMalformedTagsAreShownAsWritten)
{
    struct ParseCase
    {
        const char* Input;
        const char* Plain;
        std::size_t Errors;
    };
    // An unknown tag is shown as text without an error, while a known tag with a bad value, or one
    // left open, is shown and counted. A stray closing colour tag vanishes silently. Where a bold
    // tag interrupts a colour tag, the text before the second bracket stays visible and the bold
    // tag is still taken as a tag. A byte that is not UTF-8 becomes U+FFFD, with no error.
    const ParseCase cases[] = {
        {"a < b", "a < b", 0},
        {"<3 you", "<3 you", 0},
        {"<unknown>x", "<unknown>x", 0},
        {"</color>x", "x", 0},
        {"<color=red>r</color><#00FF00>g", "rg", 0},
        {"<sprite=coin>", "", 0},
        {"<size=50%>s</size><br>t", "s\nt", 0},
        {"<color=#GGG>x", "<color=#GGG>x", 1},
        {"<sprite>", "<sprite>", 1},
        {"<b never closed", "<b never closed", 1},
        {"<color=red <b>x", "<color=red x", 1},
        {"<size=abc>x", "<size=abc>x", 1},
        {"caf\xC3\xA9 \xFF!", "caf\xC3\xA9 \xEF\xBF\xBD!", 0},
    };
    for (const ParseCase& c : cases)
    {
        const RichTextModel m = ParseRichText(c.Input);
        EXPECT_EQ(m.PlainText, c.Plain) << c.Input;
        EXPECT_EQ(m.Errors.size(), c.Errors) << c.Input;
    }
    EXPECT_EQ(ParseRichText("<b>x</b>", false).PlainText, "<b>x</b>");
}

TEST(TextMeasureTest, WidthsAreTheFontsAdvancesWithKerning)
{
    // Stops here when the font is not available; otherwise the half-em fallback widths would fail
    // row after row and hide the cause.
    ASSERT_TRUE(TextGenerator::IsFontAvailable("DejaVuSans"));
    struct MeasureCase
    {
        const char* Text;
        float Width;
        float Height;
    };
    // Width is that of the widest line and leaves out trailing spaces. A sprite is one em wide and
    // separates its neighbours, so A and V around one lose their -131 kerning: 1401 + 2048 + 1401
    // = 4850. A final line break opens an empty second line that counts in the height, while an
    // empty text has no height.
    const MeasureCase cases[] = {
        {"", 0.0f, 0.0f},
        {"A", 1401.0f, kLine},
        {"AV", 1401.0f + 1401.0f - 131.0f, kLine},
        {"AA", 1401.0f * 2 + 57.0f, kLine},
        {"A V", 1401.0f + kSpace + 1401.0f, kLine},
        {"To", 1251.0f + 1253.0f - 348.0f, kLine},
        {"Hello", 5191.0f, kLine},
        {"A ", 1401.0f, kLine},
        {"<sprite name=\"coin\">", kEm, kLine},
        {"A<sprite=coin>V", 1401.0f + kEm + 1401.0f, kLine},
        {"<b>A</b>", 1585.0f, kLine},
        {"<size=50%>A</size>", 700.5f, kLine / 2},
        {"A\nHH", 2.0f * kH, 2.0f * kLine},
        {"A\n", 1401.0f, 2.0f * kLine},
    };
    for (const MeasureCase& c : cases)
    {
        const TextLayout layout = Lay(c.Text, 0.0f);
        EXPECT_FLOAT_EQ(layout.Width, c.Width) << c.Text;
        EXPECT_FLOAT_EQ(layout.Height, c.Height) << c.Text;
    }
    // Sizes scale linearly; the same text measures the same every time.
    TextGenerationSettings small;
    small.FontSize = 20.0f;
    EXPECT_FLOAT_EQ(TextGenerator::GetPreferredSize("Hello", small).x, 5191.0f * 20.0f / kEm);
    EXPECT_FLOAT_EQ(TextGenerator::GetLineHeight("DejaVuSans", 20.0f), kLine * 20.0f / kEm);
}

TEST(TextMeasureTest, WordWrapBreaksAtSpacesThenBetweenCharacters)
{
    struct WrapCase
    {
        const char* Name;
        const char* Text;
        float Width;
        bool Wrap;
        std::vector<std::string> Lines;
        float LayoutWidth;
    };
    // HHH is 4620 wide, so at 5000 the second word cannot join it: the whole text needs 9891.
    // Spaces that end a line do not count towards its fit, though HHH with two of them is 5922. A
    // word that is too long breaks after as many characters as fit, three at 1540 each. A line
    // takes at least one character even when none fits, without which the breaking would make no
    // progress.
    const WrapCase cases[] = {
        {"two words on two lines", "HHH HHH", 5000.0f, true, {"HHH ", "HHH"}, 3 * kH},
        {"room for both", "HHH HHH", 10000.0f, true, {"HHH HHH"}, 6 * kH + kSpace},
        {"an exact fit stays", "HHH HHH", 3 * kH, true, {"HHH ", "HHH"}, 3 * kH},
        {"a long word breaks between characters", "HHHHHHHH", 5000.0f, true, {"HHH", "HHH", "HH"}, 3 * kH},
        {"spaces stay at the line's end", "HHH  HHH", 5000.0f, true, {"HHH  ", "HHH"}, 3 * kH},
        {"line breaks always break", "HHH\nH", 100000.0f, true, {"HHH", "H"}, 3 * kH},
        {"width 0 does not wrap", "HHH HHH", 0.0f, true, {"HHH HHH"}, 6 * kH + kSpace},
        {"wrapping off", "HHH HHH", 5000.0f, false, {"HHH HHH"}, 6 * kH + kSpace},
        {"narrower than one character", "HH", 10.0f, true, {"H", "H"}, kH},
    };
    for (const WrapCase& c : cases)
    {
        const TextLayout layout = Lay(c.Text, c.Width, c.Wrap);
        EXPECT_EQ(LineTexts(layout), c.Lines) << c.Name;
        EXPECT_FLOAT_EQ(layout.Width, c.LayoutWidth) << c.Name;
        EXPECT_FLOAT_EQ(layout.Height, kLine * static_cast<float>(c.Lines.size())) << c.Name;
    }
}

TEST(TextMeasureTest, AMissingFontIsReportedOnceAndMeasuredAtHalfAnEm)
{
    // Capturing starts before the first use of the font, when the one error is logged.
    Engine::LogCapture log;
    TextGenerationSettings settings;
    settings.Font = "NoSuchFontForThisTest";
    settings.FontSize = 100.0f;
    const TextLayout first = TextGenerator::Generate(ParseRichText("AB"), settings);
    const TextLayout second = TextGenerator::Generate(ParseRichText("ABCD"), settings);
    // Half of 100 for each character, so 2 x 50 and 4 x 50; the line height falls back to 1.2
    // times the font size.
    EXPECT_FLOAT_EQ(first.Width, 100.0f);
    EXPECT_FLOAT_EQ(second.Width, 200.0f);
    EXPECT_FLOAT_EQ(first.Height, 120.0f);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "NoSuchFontForThisTest"));
}

// Fonts are looked for again in a new font directory: one measured just before from the old one is not
// measured from it any more (a directory without it measures at half an em, and says so once).
TEST(TextMeasureTest, AFontMeasuredBeforeTheDirectoryChangesIsLookedForInTheNewOne)
{
    const std::string usual = TextGenerator::GetFontDirectory();
    const float before = TextGenerator::GetAdvance("DejaVuSans", U'H', kEm);
    // A fatal check before the directory is changed: if it fails, the test ends with the usual
    // directory still in place.
    ASSERT_FLOAT_EQ(before, kH);
    Engine::LogCapture log;
    TextGenerator::SetFontDirectory(::testing::TempDir() + "no-fonts-here");
    const float elsewhere = TextGenerator::GetAdvance("DejaVuSans", U'H', kEm);
    const Engine::Vector2 measured =
        TextGenerator::GetPreferredSize("HH", TextGenerationSettings{"DejaVuSans", kEm});
    // The directory belongs to TextGenerator as a whole and not to one test, so it goes back
    // before the first expectation is checked. The measurement after it shows that the font is
    // found again.
    TextGenerator::SetFontDirectory(usual);
    const float back = TextGenerator::GetAdvance("DejaVuSans", U'H', kEm);
    EXPECT_FLOAT_EQ(elsewhere, kEm / 2.0f);
    EXPECT_FLOAT_EQ(measured.x, kEm);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
    EXPECT_FLOAT_EQ(back, kH);
}

TEST_F(TextTest, PreferredSizeIsUnwrappedWidthAndHeightAtTheRectWidth)
{
    Text* text = MakeText("HHH HHH", 5000.0f, 100.0f);
    // The preferred width ignores the rectangle: 9891, though the label is 5000 wide. The height
    // does use that width, wrapping to two lines, and ignores the rectangle's height of 100.
    EXPECT_FLOAT_EQ(text->GetPreferredWidth(), 6 * kH + kSpace);
    EXPECT_FLOAT_EQ(text->GetPreferredHeight(), 2 * kLine);
    text->SetEnableWordWrapping(false);
    EXPECT_FLOAT_EQ(text->GetPreferredHeight(), kLine);
    EXPECT_EQ(text->GetParsedText(), "HHH HHH");
}

// A label asked again measures again whatever changed since: each change below, made after the
// label was measured, gives the sizes of a label made with that change from the start.
TEST_F(TextTest, PreferredSizeFollowsEveryChangeOfWhatItIsMeasuredFrom)
{
    struct Change
    {
        const char* What;
        std::function<void(Text&)> Apply;
    };
    const std::vector<Change> changes{
        {"text", [](Text& t) { t.SetText("HHH HHH HHH"); }},
        {"font size", [](Text& t) { t.SetFontSize(kEm / 2.0f); }},
        {"line spacing", [](Text& t) { t.SetLineSpacing(1.5f); }},
        {"word wrap", [](Text& t) { t.SetEnableWordWrapping(false); }},
        {"rich text", [](Text& t) { t.SetRichText(false); }},
        {"font", [](Text& t) { t.SetFont("NoSuchFontForThisTest"); }},
        {"auto-size", [](Text& t) { t.SetEnableAutoSizing(true); }},
        {"rect width",
         [](Text& t) {
             // Width 11550 in place of 5000. This change is made on the RectTransform, so the Text
             // has to notice it without a setter of its own being called.
             Engine::UI::RectTransform::Of(&t)->SetSizeDelta({2.5f * kH * 3.0f, 100.0f});
         }},
    };
    Engine::LogCapture log;
    for (const Change& change : changes)
    {
        // Measured before the change, so any remembered sizes exist and would come back stale if
        // the change did not drop them. The fresh label gets the change before its first
        // measurement. The two are compared exactly, because both should run the same arithmetic.
        Text* measured = MakeText("<b>HHH</b> HHH", 5000.0f, 100.0f);
        measured->GetPreferredWidth();
        measured->GetPreferredHeight();
        change.Apply(*measured);
        Text* fresh = MakeText("<b>HHH</b> HHH", 5000.0f, 100.0f);
        change.Apply(*fresh);
        EXPECT_EQ(measured->GetPreferredWidth(), fresh->GetPreferredWidth()) << change.What;
        EXPECT_EQ(measured->GetPreferredHeight(), fresh->GetPreferredHeight()) << change.What;
        EXPECT_EQ(measured->GetPreferredValues(3000.0f).y, fresh->GetPreferredValues(3000.0f).y)
            << change.What;
    }
}

TEST_F(TextTest, AutoSizePicksTheLargestSizeThatFits)
{
    // The rectangle is 2310 x 2000. Above 1024 the three H no longer fit on one line, and two
    // lines would be over 2384 high, so wrapping cannot win a larger size.
    Text* text = MakeText("HHH", 3 * kH / 2, 2000.0f);
    text->SetEnableAutoSizing(true);
    text->SetFontSizeMin(10.0f);
    text->SetFontSizeMax(4096.0f);
    text->ForceMeshUpdate();
    // Three H fit 2310 wide at 1024; the height (2384 x 1024 / 2048 = 1192) fits too.
    EXPECT_FLOAT_EQ(text->GetFontSize(), 1024.0f);
    EXPECT_EQ(text->GetTextInfo().Lines.size(), 1u);

    // Nothing fits: the minimum size.
    text->GetGameObject()->GetComponent<Engine::UI::RectTransform>()->SetSizeDelta({1.0f, 1.0f});
    text->ForceMeshUpdate();
    EXPECT_FLOAT_EQ(text->GetFontSize(), 10.0f);

    // A rectangle of no size: the minimum, with one warning.
    Engine::LogCapture log;
    // Zero wide and of negative height, so no size can fit. The second update must not repeat the
    // warning.
    text->GetGameObject()->GetComponent<Engine::UI::RectTransform>()->SetSizeDelta({0.0f, -5.0f});
    text->ForceMeshUpdate();
    text->ForceMeshUpdate();
    EXPECT_FLOAT_EQ(text->GetFontSize(), 10.0f);
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 1u);
}

TEST_F(TextTest, AutoSizeBoundsOutsideFontSizesAreTakenWithinWithOneWarning)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Bounds are brought into 0 to 10000 before the search: -2e7 becomes 0 and 2e7 becomes 10000.
    // A NaN maximum falls to 0, which leaves the last row a range of 0 to 0; the expectation picks
    // that row out with isnan.
    const struct
    {
        float Min;
        float Max;
    } cases[] = {{-2e7f, 2e7f}, {nan, 1e30f}, {10.0f, 3e38f}, {-std::numeric_limits<float>::infinity(), nan}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.Min) + " to " + std::to_string(c.Max));
        Text* text = MakeText("HHH", 3 * kH / 2, 2000.0f);
        text->SetEnableAutoSizing(true);
        text->SetFontSizeMin(c.Min);
        text->SetFontSizeMax(c.Max);
        Engine::LogCapture log;
        text->ForceMeshUpdate();
        text->ForceMeshUpdate();
        const float chosen = text->GetFontSize();
        // Within 0 to 10000 the largest size that fits is 1024, as with usable bounds; with both bounds
        // unusable the only size is 0.
        EXPECT_FLOAT_EQ(chosen, std::isnan(c.Max) ? 0.0f : 1024.0f);
        EXPECT_EQ(log.Count(Engine::LogType::Warning), 1u);
        EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "Label': auto-size between"));
        // An unusable bound must not leak into measuring as NaN or infinity.
        EXPECT_TRUE(std::isfinite(text->GetPreferredWidth()));
        Engine::DestroyImmediate(text->GetGameObject());
    }
}

TEST_F(TextTest, OverflowTruncatesOrEndsWithAnEllipsis)
{
    // High enough for two lines and one pixel more, while the text needs three lines at this
    // width.
    Text* text = MakeText("HHH HHH HHH", 5000.0f, 2.0f * kLine + 1.0f);
    // The mode a label starts with shows every line, even outside the rectangle. The reference is
    // read before the mode changes, as a later call may rebuild what it refers to.
    const Engine::UI::TextInfo& overflow = text->GetTextInfo();
    EXPECT_EQ(overflow.Lines.size(), 3u);
    EXPECT_FALSE(overflow.Truncated);

    text->SetOverflowMode(Engine::UI::TextOverflowMode::Truncate);
    const Engine::UI::TextInfo& truncated = text->GetTextInfo();
    ASSERT_EQ(truncated.Lines.size(), 2u);
    EXPECT_TRUE(truncated.Truncated);
    EXPECT_EQ(truncated.Lines[1].Text, "HHH ");

    text->SetOverflowMode(Engine::UI::TextOverflowMode::Ellipsis);
    const Engine::UI::TextInfo& ellipsis = text->GetTextInfo();
    ASSERT_EQ(ellipsis.Lines.size(), 2u);
    // Two H and the ellipsis would be 5128 wide, more than 5000: one H and the ellipsis remain.
    EXPECT_EQ(ellipsis.Lines[1].Text, "H\xE2\x80\xA6");
    // Characters are dropped from the end until the ellipsis fits: HHH with it is 6668 wide, HH
    // 5128 and H 3588.
    EXPECT_FLOAT_EQ(ellipsis.Lines[1].Width, kH + kEm);
    EXPECT_LE(ellipsis.Lines[1].Width, 5000.0f);
}

TEST_F(TextTest, AlignmentPlacesTheLinesInTheRectangle)
{
    Text* text = MakeText("HH\nH", 10000.0f, 10000.0f);
    text->SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
    const Engine::UI::TextInfo& centred = text->GetTextInfo();
    ASSERT_EQ(centred.Lines.size(), 2u);
    // X places a line by its own width, 3460 for HH and 4230 for H. Y grows downwards and places
    // the whole block of 4768, so the lines start at 2616 and 5000.
    EXPECT_FLOAT_EQ(centred.Lines[0].X, (10000.0f - 2 * kH) / 2);
    EXPECT_FLOAT_EQ(centred.Lines[1].X, (10000.0f - kH) / 2);
    EXPECT_FLOAT_EQ(centred.Lines[0].Y, (10000.0f - 2 * kLine) / 2);
    EXPECT_FLOAT_EQ(centred.Lines[1].Y, (10000.0f - 2 * kLine) / 2 + kLine);
    text->SetAlignment(Engine::UI::TextAnchor::LowerRight);
    // Lower alignment ends the last line at the bottom edge: 7616 + 2384 = 10000.
    EXPECT_FLOAT_EQ(text->GetTextInfo().Lines[1].X, 10000.0f - kH);
    EXPECT_FLOAT_EQ(text->GetTextInfo().Lines[1].Y, 10000.0f - kLine);
}

TEST_F(TextTest, AMalformedTagIsShownAsTextWithOneWarningPerContent)
{
    Engine::LogCapture log;
    Text* text = MakeText("Win <color=#ZZ>big", 100000.0f, 10000.0f);
    text->ForceMeshUpdate();
    text->ForceMeshUpdate();
    EXPECT_EQ(text->GetTextInfo().Lines.at(0).Text, "Win <color=#ZZ>big");
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "Canvas/Label"));
    text->SetText("<sprite> again");
    // New content with a bad tag of its own earns a second warning; the first one does not silence
    // it.
    text->ForceMeshUpdate();
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 2u);
    EXPECT_EQ(log.CountErrors(), 0u);
}

TEST_F(TextTest, ColourTagsTintTheirGlyphVertices)
{
    Text* text = MakeText("a<color=#00FF00>b</color>", 10000.0f, 10000.0f);
    text->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    const std::vector<Engine::UI::UIVertex>& vertices = text->GetVertices();
    // Two characters of four vertices, so index 4 is the first vertex of b. The tag's colour
    // replaces the label's red: multiplying the two would give black.
    ASSERT_EQ(vertices.size(), 8u);
    EXPECT_EQ(vertices[0].color, (Engine::Color32{255, 0, 0, 255}));
    EXPECT_EQ(vertices[4].color, (Engine::Color32{0, 255, 0, 255}));
}

// The vertex list has one quad per visible character of the shown lines, as tall as its line and one
// advance wide, side by side from the line's x: multi-byte characters, spaces and tabs (which take
// room but draw nothing), a character that was not UTF-8, an ellipsis, and a text shorter than the one
// built before.
TEST_F(TextTest, EachVisibleCharacterOfTheShownLinesIsOneQuadOneAdvanceWide)
{
    struct Case
    {
        const char* Name;
        std::string Before; // built first when not empty
        std::string Content;
        float Width;
        Engine::UI::TextOverflowMode Overflow;
        // One char32_t per character, so the loop below can walk the lines without decoding UTF-8.
        std::vector<std::u32string> Lines;
    };
    const auto overflow = Engine::UI::TextOverflowMode::Overflow;
    const Case cases[] = {
        {"plain", "", "HA V", 100000.0f, overflow, {U"HA V"}},
        {"multi-byte",
         "",
         "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80 x",
         100000.0f,
         overflow,
         {U"\u00E9\u20AC\U0001F600 x"}},
        {"a tab and two lines", "", "A\tB\nCD", 100000.0f, overflow, {U"A\tB", U"CD"}},
        {"not UTF-8", "", "A\xFF B", 100000.0f, overflow, {U"A\uFFFD B"}},
        {"an ellipsis",
         "",
         "HHH HHH HHH",
         5000.0f,
         Engine::UI::TextOverflowMode::Ellipsis,
         {U"HHH ", U"H\u2026"}},
        {"shorter than before", "HHHH HHHH HHHH", "AV", 100000.0f, overflow, {U"AV"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Text* text = MakeText(c.Before.empty() ? c.Content : c.Before, c.Width, 2.0f * kLine + 1.0f);
        text->SetOverflowMode(c.Overflow);
        // Builds the vertices of the first text. In the last case that is 12 quads, or 48
        // vertices, which must shrink to 8 for AV.
        text->GetVertices();
        text->SetText(c.Content);
        const std::vector<Engine::UI::UIVertex>& vertices = text->GetVertices();
        const Engine::UI::TextInfo& info = text->GetTextInfo();
        ASSERT_EQ(info.Lines.size(), c.Lines.size());
        // Line Y runs down from the top edge and vertex y runs up from the bottom, so the height
        // converts one into the other: a line at Y 2384 spans 1 to 2385 in the vertices.
        const float top = 2.0f * kLine + 1.0f;
        std::size_t quad = 0;
        for (std::size_t l = 0; l < c.Lines.size(); ++l)
        {
            const Engine::UI::TextLineInfo& line = info.Lines[l];
            float x = line.X;
            for (const char32_t character : c.Lines[l])
            {
                // Kerning plays no part in placing quads: the V of AV is expected a full 1401
                // after the A, although the pair measures 131 narrower.
                const float advance = TextGenerator::GetAdvance(text->GetFont(), character, kEm);
                if (character != U' ' && character != U'\t')
                {
                    // Fatal, because the quad's vertices are indexed next and a short list would
                    // be read past its end.
                    ASSERT_LT(quad * 4 + 3, vertices.size()) << "line " << l;
                    const Engine::Vector3 low = vertices[quad * 4].position;
                    const Engine::Vector3 high = vertices[quad * 4 + 2].position;
                    EXPECT_FLOAT_EQ(low.x, x) << "line " << l << " quad " << quad;
                    EXPECT_FLOAT_EQ(low.y, top - line.Y - line.Height) << "line " << l << " quad " << quad;
                    EXPECT_FLOAT_EQ(high.x, x + advance) << "line " << l << " quad " << quad;
                    EXPECT_FLOAT_EQ(high.y, top - line.Y) << "line " << l << " quad " << quad;
                    ++quad;
                }
                x += advance;
            }
        }
        // Catches quads left over from the earlier text or drawn for a space or a tab.
        EXPECT_EQ(vertices.size(), quad * 4);
        Engine::DestroyImmediate(text->GetGameObject());
    }
}
