// The steps of a tutorial as tuning writes them: what each key makes of the step and its popup, the
// defaults of absent or mistyped keys, the skip paths read against the live team document, and when a
// popup fades the park behind it.

#include "support/FolderCopy.h"
#include "support/MapsTestWorld.h"

#include "tutorials/TutorialStep.h"

#include "Engine/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
// The root values every step falls back on.
constexpr const char* TUTORIALS_TUNING = R"({
    "TutorialLabel": "FTUE",
    "DefaultZoomLevel": 12.5,
    "DefaultPanelOffset": [10, 120],
    "Tutorials": {}
})";

// Runs each test in a session whose tutorial tuning holds root values and an empty tutorial list.
// The steps come from JSON text inside the tests, so a value a step leaves out can only be traced
// to those root values or to a default in code.
class TutorialStepTest : public MapsTestWorld::MapsTest
{
protected:
    // The folder copy has to exist before tutorials.json is written into it. The written file
    // gives the tests fixed fallbacks, a zoom level of 12.5 and a panel offset of 10, 120,
    // whatever the package's own tuning says.
    TutorialStepTest() : m_Tuning(std::string(MARQUEE_PACKAGE_DIR) + "/tuning")
    {
        m_Tuning.Write("tutorials.json", TUTORIALS_TUNING);
    }

    // Reads m_Tuning, which is constructed after the base class. The options must therefore be
    // asked for once the fixture is built; a call from the base's constructor would not reach this
    // override.
    MarqueeTest::ClientTestSession::Options GetSessionOptions() const override
    {
        MarqueeTest::ClientTestSession::Options options;
        options.TuningFolder = m_Tuning.Path();
        return options;
    }

    // Builds a step straight from JSON, as step 3 of "Tutorial_Test". Warnings about mistyped keys
    // quote that name and number, so changing either breaks the expected log texts.
    static TutorialStep Parse(const std::string& json)
    {
        return TutorialStep(QSDK::JSONNode::ParseJSON(json), {"Tutorial_Test", 3});
    }

private:
    // Owned by the fixture, so the folder behind the session's tuning path lasts for the whole
    // test body.
    MarqueeTest::FolderCopy m_Tuning;
};

// One row of the table: a label for failure messages, the step as JSON text, and the expectations
// on the parsed step.
struct StepCase
{
    const char* Name;
    const char* Step;
    // Returns void because the ASSERT_ macros need it. A failed ASSERT_ leaves only this function,
    // so the loop still goes on to the next row.
    std::function<void(const TutorialStep&)> Check;
};

// The rows hold only text and checks. Nothing is parsed until the loop, after the flags that the
// skip rows read have been set.
TEST_F(TutorialStepTest, EachKeyOfAStepAndItsPopupMeansWhatTuningSays)
{
    const StepCase cases[] = {
        {"a popup that highlights an element and names no button shows none",
         R"({"Popup": {"Text": "T", "HighlightUI": ["HUD", "Shop"]}})",
         [](const TutorialStep& s)
         {
             // Stops this row before the popup is dereferenced, which the next line does without a
             // check of its own.
             ASSERT_TRUE(s.PopupData());
             EXPECT_FALSE(s.PopupData()->ShowButton());
             ASSERT_TRUE(s.PopupData()->HighlightUI());
             // The highlight is a path, so its size counts path parts: "HUD" and "Shop" make 2.
             EXPECT_EQ(s.PopupData()->HighlightUI()->size(), 2u);
         }},
        {"a popup that highlights a station shows the button it asks for",
         R"({"Popup": {"HighlightStation": ["World", "Bar"], "ShowButton": true}})",
         [](const TutorialStep& s) { EXPECT_TRUE(s.PopupData()->ShowButton()); }},
        {"a popup that highlights nothing always shows its button",
         R"({"Popup": {"Text": "T", "ShowButton": false}})",
         [](const TutorialStep& s) { EXPECT_TRUE(s.PopupData()->ShowButton()); }},
        {"\"WaitForScene\" counts by presence, even when it holds false", R"({"WaitForScene": false})",
         [](const TutorialStep& s) { EXPECT_TRUE(s.WaitForScene()); }},
        {"no \"WaitForScene\": no wait", R"({"Name": "A"})",
         [](const TutorialStep& s) { EXPECT_FALSE(s.WaitForScene()); }},
        {"\"SkipIf\" and \"SkipIfNot\" both reading false: skipped",
         R"({"SkipIf": ["teamdoc", "Flags", "Off"], "SkipIfNot": ["teamdoc", "Flags", "Off"]})",
         [](const TutorialStep& s) { EXPECT_TRUE(s.Skip()); }},
        {"\"SkipIf\" reading true: skipped whatever \"SkipIfNot\" reads",
         R"({"SkipIf": ["teamdoc", "Flags", "On"], "SkipIfNot": ["teamdoc", "Flags", "On"]})",
         [](const TutorialStep& s) { EXPECT_TRUE(s.Skip()); }},
        {"\"SkipIf\" false and \"SkipIfNot\" true: runs",
         R"({"SkipIf": ["teamdoc", "Flags", "Off"], "SkipIfNot": ["teamdoc", "Flags", "On"]})",
         [](const TutorialStep& s) { EXPECT_FALSE(s.Skip()); }},
        {"a \"SkipIfNot\" path that names nothing reads false: skipped",
         R"({"SkipIfNot": ["teamdoc", "Flags", "Missing"]})",
         [](const TutorialStep& s) { EXPECT_TRUE(s.Skip()); }},
        {"a panel at y 300 never fades", R"({"Popup": {"Text": "T", "PanelOffset": [0, 300]}})",
         [](const TutorialStep& s) { EXPECT_FALSE(s.ShouldShowFade()); }},
        {"a panel at y 299.5 fades", R"({"Popup": {"Text": "T", "PanelOffset": [0, 299.5]}})",
         [](const TutorialStep& s) { EXPECT_TRUE(s.ShouldShowFade()); }},
        {"a blank text never fades", R"({"Popup": {"Text": "  ", "PanelOffset": [0, 10]}})",
         [](const TutorialStep& s) { EXPECT_FALSE(s.ShouldShowFade()); }},
        {"a popup that asks for no fade does not fade", R"({"Popup": {"Text": "T", "ShowFade": false}})",
         [](const TutorialStep& s) { EXPECT_FALSE(s.ShouldShowFade()); }},
        {"a step without popup never fades", R"({"Name": "A"})",
         [](const TutorialStep& s) { EXPECT_FALSE(s.ShouldShowFade()); }},
        {"no panel offset: the root's", R"({"Popup": {"Text": "T"}})",
         [](const TutorialStep& s)
         {
             EXPECT_EQ(s.PopupData()->PanelOffset().x, 10.0f);
             EXPECT_EQ(s.PopupData()->PanelOffset().y, 120.0f);
         }},
        {"no zoom level: the root's", R"({"Name": "A"})",
         [](const TutorialStep& s) { EXPECT_EQ(s.ZoomLevel(), 12.5f); }},
        {"the step's zoom level wins over the root's", R"({"DefaultZoomLevel": 4})",
         [](const TutorialStep& s) { EXPECT_EQ(s.ZoomLevel(), 4.0f); }},
        {"popup defaults", R"({"Popup": {}})",
         [](const TutorialStep& s)
         {
             // Refers into the step, which lives until the check returns.
             const TutorialStep::PopupInitData& p = *s.PopupData();
             EXPECT_EQ(p.ArrowDirection(), AnimationKey("Up"));
             EXPECT_EQ(p.ArrowOffset().x, 0.0f);
             EXPECT_TRUE(p.ShowFade());
             EXPECT_FALSE(p.HasEvent());
             EXPECT_FALSE(p.HasAudioEvent());
             EXPECT_FALSE(p.HighlightUI());
         }},
        {"the events exist exactly when named",
         R"({"Popup": {"RegisterEvent": "OnClick", "AudioEvent": "Tap", "ArrowDirection": "NorthEast"}})",
         [](const TutorialStep& s)
         {
             EXPECT_EQ(s.PopupData()->GetEvent(), AnimationKey("OnClick"));
             EXPECT_EQ(s.PopupData()->GetAudioEvent(), AnimationKey("Tap"));
             EXPECT_EQ(s.PopupData()->ArrowDirection(), AnimationKey("NorthEast"));
         }},
        {"mistyped keys take their defaults",
         R"({"Name": 7, "PanTime": "slow", "MarkComplete": "yes", "DefaultZoomLevel": "far",
             "Popup": {"Text": 3, "ShowFade": 0, "PanelOffset": 5}})",
         [](const TutorialStep& s)
         {
             EXPECT_EQ(s.Name(), "");
             EXPECT_EQ(s.PanTime(), 0.0f);
             EXPECT_FALSE(s.MarkComplete());
             EXPECT_EQ(s.ZoomLevel(), 12.5f);
             EXPECT_EQ(s.PopupData()->Text(), "");
             // The number 0 is not taken as false: the key counts as mistyped and the default,
             // true, applies.
             EXPECT_TRUE(s.PopupData()->ShowFade());
             // A mistyped offset differs from an absent one: 5 gives a y of 0, while leaving the
             // key out gives the root's 120.
             EXPECT_EQ(s.PopupData()->PanelOffset().y, 0.0f);
         }},
        {"the step's own keys",
         R"({"Name": "Intro", "CustomStep": "SpawnPeopleFromCar", "SkipToStep": "End", "PanTo": ["World", "Gate"],
             "PanTime": 1.5, "WaitForCamera": true, "MarkComplete": true, "GrantReward": "Welcome",
             "WaitForScreenPop": ["Screens", "Quest"]})",
         [](const TutorialStep& s)
         {
             EXPECT_EQ(s.Name(), "Intro");
             EXPECT_EQ(s.CustomStep(), "SpawnPeopleFromCar");
             EXPECT_EQ(s.SkipToStep(), "End");
             EXPECT_TRUE(s.PanTo());
             EXPECT_EQ(s.PanTime(), 1.5f);
             EXPECT_TRUE(s.WaitForCamera());
             EXPECT_TRUE(s.MarkComplete());
             EXPECT_EQ(s.GrantReward(), "Welcome");
             EXPECT_TRUE(s.WaitForScreenPop());
             EXPECT_FALSE(s.WaitForScreenPush());
             EXPECT_FALSE(s.AllowPopup());
             EXPECT_FALSE(s.PopupData());
         }},
    };
    // Must run before the loop, since Skip() reads these values. A step is skipped when "SkipIf"
    // reads true or "SkipIfNot" reads false: with Off for both, the second condition skips it;
    // with On for both, the first does. "Missing" is left out on purpose for the row whose path
    // names nothing.
    RunCommand(R"(team["Flags"] = {"On": True, "Off": False})");
    for (const StepCase& c : cases)
    {
        // Adds the row's label to any failure reported until the end of this pass of the loop.
        SCOPED_TRACE(c.Name);
        // The parsed step is a temporary that lasts until the check has returned, so a check must
        // not keep references to it.
        c.Check(Parse(c.Step));
    }
}

TEST_F(TutorialStepTest, AMistypedKeyIsNamedWithItsTutorialAndStep)
{
    // Has to be in place before the parse, whose warnings it collects.
    Engine::LogCapture log;
    // The step itself is dropped, as only the log matters. "HighlightUI" is present because a
    // popup without a highlight shows its button whatever "ShowButton" holds.
    Parse(R"({"PanTime": "slow", "Popup": {"ShowButton": "no", "HighlightUI": ["A"]}})");
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning,
                             "Tutorial Tutorial_Test step 3: step key \"PanTime\" is no number"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning,
                             "Tutorial Tutorial_Test step 3: popup key \"ShowButton\" is no true or false"));
}

// Guards against a skip answer stored at parse time or at the first call: one step is parsed once
// and asked twice, with the document changed in between.
TEST_F(TutorialStepTest, SkippingFollowsTheTeamDocumentAsItChanges)
{
    RunCommand(R"(team["Flags"] = {"Done": False})");
    const TutorialStep step = Parse(R"({"SkipIf": ["teamdoc", "Flags", "Done"]})");
    EXPECT_FALSE(step.Skip());
    // Flips the flag that the step's path points at without parsing again, so the second answer
    // can differ only if Skip() reads the document on each call.
    RunCommand(R"(team["Flags"]["Done"] = True)");
    EXPECT_TRUE(step.Skip());
}
} // namespace
