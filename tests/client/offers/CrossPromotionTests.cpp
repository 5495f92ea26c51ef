// Cross promotion as the player meets it on the game screens: the HUD button's steps (the script's
// showings, the tuning's waits, spans and interstitial requirement), its press, the content handlers'
// preparation of videos and images from a local server, the cross-promotion screen's answers, the
// map list's panel, and the checks on every link and view path the backend chooses.

#include "support/GameScreenWorld.h"

#include "support/TestBundleServer.h"

#include "core/EventManager.h"
#include "core/GameEvents/OfferEvents.h"
#include "offers/CrossPromotionButton.h"
#include "offers/CrossPromotionContentHandler.h"
#include "offers/CrossPromotionDisplay.h"
#include "offers/CrossPromotionInterstitialHandler.h"
#include "qsdk/JSONNode.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"

#include "Engine/Application.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/PlayerPrefs.h"
#include "Engine/Resources.h"
#include "Engine/Transform.h"
#include "Engine/UI/ViewTree.h"
#include "Engine/Web/VideoPlayer.h"
#include "Engine/Web/WebRequests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
// The opened URLs are compared with this text exactly, so it has to match the promoted link in the
// script's backend data.
constexpr const char* PROMOTED = "https://apps.marquee-games.example/harbour-tycoon";
// Origin of the images and the video in the backend data. SetUp routes it to the local server, so
// the code under test sees an https link while the bytes come from m_Server.
constexpr const char* CDN = "https://cdn.marquee-games.example";

// The HUD button's display logic of a test (its button set and its press given in full, since a test
// tuning is laid over the bundled one key by key), with the interstitial held back.
std::string
Tuning(const std::string& hudSteps,
       const std::string& buttonConditions = R"({"MandatoryConditions": {"UpgradesBought": 0}})",
       bool connect = false,
       const std::string& mapList = R"({"MandatoryConditions": {"PlayerPrefs": [{"NeverSet": 1}]}})")
{
    // The arguments are pasted in as raw JSON, so each has to be a complete value: hudSteps an
    // array with one object per showing, the condition sets an object each. An empty step array,
    // as the interstitial gets here, means no showing at all. The default map list set asks for a
    // preference that tests leave unset, which keeps the panel away too.
    return R"({"HudButtonDisplayLogic": {"UnlockConditions": )" + hudSteps + R"(, "ButtonConditions": )" +
           buttonConditions + R"(, "ConnectToInterstitial": )" + (connect ? "true" : "false") +
           R"(}, "InterstitialDisplayLogic": {"UnlockConditions": []},
               "MapSelectMenuDisplayLogic": {"UnlockConditions": )" +
           mapList + "}}";
}

// Base of the fixtures below. It lays a tuning file over the bundled one, serves the promotion's
// files locally and collects the log. A derived fixture changes just the tuning text.
class CrossPromotionTest : public ParkTest::GameScreenWorld
{
protected:
    // The default is one step without conditions, so the HUD button may show once. The text
    // reaches the game through the file that GetOptions writes; a test body runs too late to
    // change it.
    virtual std::string CrossPromotionTuning() const { return Tuning("[{}]"); }

    Options GetOptions() const override
    {
        Options options = GameScreenWorld::GetOptions();
        // The process id keeps test processes that run side by side out of each other's directory.
        // The method is const, hence the mutable m_Overlay, which TearDown needs to find the
        // directory again.
        m_Overlay = std::filesystem::path(::testing::TempDir()) / ("xpromo-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_Overlay / "tuning");
        // The temporary stream is destroyed at the end of this statement, so the file is flushed
        // and closed before the options are returned.
        std::ofstream(m_Overlay / "tuning" / "cross_promotion.json") << CrossPromotionTuning();
        options.m_Overlays.push_back(m_Overlay.string());
        return options;
    }

    void SetUp() override
    {
        GameScreenWorld::SetUp();
        // A failed ASSERT in the base SetUp returns from that function only, so it has to be asked
        // for here before the world is used.
        if (HasFatalFailure())
            return;
        Engine::Web::WebRequests::RouteOrigin(CDN, m_Server.URL(""));
        Engine::Web::WebRequests::SetTimeout(0.5);
        m_Server.Serve("/promo/harbour-icon.png", BundleTests::MakePng(96, 96));
        m_Server.Serve("/promo/harbour-still.png", BundleTests::MakePng(800, 450));
        // The trailer is 4096 times one letter and no real video. Tests can tell that it was
        // downloaded and that the player runs, but nothing about its pictures.
        m_Server.Serve("/promo/harbour-trailer.mp4", std::string(4096, 'v'));
        Bus().Record<GameEvents::CrossPromotionShown>();
        const std::vector<CrossPromotionButton*> buttons =
            Engine::FindObjectsOfType<CrossPromotionButton>(true);
        // Guards the front() below, which is undefined on an empty vector, and makes sure that the
        // button taken is the only candidate.
        ASSERT_EQ(buttons.size(), 1u) << "the HUD's side buttons hold one cross-promotion button";
        m_HudButton = buttons.front();
        // Added last, so m_Log holds nothing from the world's start. The lambda captures this, so
        // the listener must not outlive the fixture.
        m_LogListener = Engine::Debug::AddLogListener(
            [this](const std::string& text, const std::string&, Engine::LogType) { m_Log.push_back(text); });
    }
    void TearDown() override
    {
        // Removed before the world is torn down, so that messages logged on the way out no longer
        // reach m_Log.
        Engine::Debug::RemoveLogListener(m_LogListener);
        GameScreenWorld::TearDown();
        // With an error_code remove_all reports a failure there instead of throwing, so a
        // directory that cannot be removed does not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(m_Overlay, ignored);
    }

    // Looks for a part of a message in everything logged since SetUp or the last m_Log.clear().
    // Tests that loop over cases clear the log first, or an earlier case's message would satisfy a
    // later one.
    bool Logged(const std::string& part) const
    {
        return std::any_of(m_Log.begin(), m_Log.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }

    // Python statements on the stand-in's backend data (`backend` is its per-type table).
    static void Backend(const std::string& statements)
    {
        // The statements may use _cp, the module itself, as well as backend. A value stored on _cp
        // can be found again by a later call, which is how the last test keeps its saved copy.
        RunScript("import features.cross_promotion as _cp\nbackend = _cp.BACKEND\n" + statements);
    }
    // The team's showings of a type, as seconds before now.
    void Showings(const std::string& type, const std::vector<int>& secondsAgo)
    {
        // Turns ages into absolute times, oldest first when the ages fall: at server time 1000,
        // {300, 200, 100} becomes [700, 800, 900].
        const std::int64_t now = Call("get_current_time").GetLong();
        std::string list;
        for (int ago : secondsAgo)
            list += (list.empty() ? "" : ", ") + std::to_string(now - ago);
        // Replaces the whole list of this type, so a test that adds a showing has to give the
        // earlier ones again. The setdefault keeps the showings of other types.
        RunCommand("team.setdefault('CrossPromotion', {})['" + type + "'] = [" + list + "]");
    }

    // The HUD's own button (the first made, with the HUD).
    CrossPromotionButton* HudButton() const { return m_HudButton.Get(); }
    // A HUD button made anew (as a new HUD makes it), beside the bundled one.
    // The HUD's button replaced by a copy made anew, as a new HUD makes it.
    CrossPromotionButton* NewHudButton()
    {
        CrossPromotionButton* hud = HudButton();
        if (hud == nullptr)
            return nullptr;
        Engine::GameObject* original = hud->GetGameObject();
        // Switched off before it is copied, so that the copy starts inactive too and wakes only at
        // its own SetActive(true), when the original is gone and the name is in place.
        original->SetActive(false);
        Engine::GameObject* copy = Engine::Instantiate(original, original->GetTransform()->GetParent());
        Engine::DestroyImmediate(original);
        // The name has to be the original's, because tests tap the button by the path
        // HUD/CrossPromotion.
        copy->SetName("CrossPromotion");
        copy->SetActive(true);
        RunFrames(1);
        // From here on HudButton() means the copy, and the next call copies the copy. Pointers to
        // earlier buttons are dead after that.
        m_HudButton = copy->GetComponent<CrossPromotionButton>();
        return m_HudButton.Get();
    }
    // Frames until the view and its icon have loaded, blocking on downloads between frames.
    bool UntilShown(CrossPromotionButton* button, int maxFrames = 120)
    {
        // The short block lets a download finish and the frame after it hands the result to the
        // game; frames alone could run out before the server has answered. This method hides the
        // base's UntilShown for screens, which is why tests call that one by its qualified name.
        for (int i = 0; i < maxFrames && !button->IsShown(); ++i)
        {
            Engine::Web::WebRequests::WaitForWorker(0.05);
            RunFrames(1);
        }
        // A timeout says little by itself, so the state of the timer, the unlock step, the button
        // set and the interstitial requirement is printed to show which of them held the button
        // back.
        if (!button->IsShown())
            std::printf("button: timer %d unlock %d set %d interstitials %d\n", button->HasTimer(),
                        button->HasUnlockConditions(), button->HasButtonConditions(),
                        button->RequiredInterstitialsMet());
        return button->IsShown();
    }
    bool UntilDownloaded(const std::function<bool()>& done, int maxFrames = 120)
    {
        // The condition is asked before each frame and once more at the end, so a predicate has to
        // bear repeated calls. One that stays false makes this run exactly maxFrames frames.
        for (int i = 0; i < maxFrames && !done(); ++i)
        {
            Engine::Web::WebRequests::WaitForWorker(0.05);
            RunFrames(1);
        }
        return done();
    }
    static CrossPromotionContentHandler* Handler(bool interstitial)
    {
        // The flag picks the handler as it does in the cache and show events: true for the
        // interstitial, false for the content that replaces a failed video ad. The result is null
        // when the object is not there.
        Engine::GameObject* object =
            Find(interstitial ? "CrossPromotion/InterstitialContent" : "CrossPromotion/VideoFallbackContent");
        return object != nullptr ? object->GetComponent<CrossPromotionContentHandler>() : nullptr;
    }
    // The map list as the player opens it: the hamburger, the global menu, its theatres button.
    void OpenTheaterSelect()
    {
        // The ASSERT macros need a function returning void. The frames between the taps give the
        // menu time to open before its own button is tapped.
        ASSERT_TRUE(TapRegistered("HUD/Hamburger"));
        RunFrames(20);
        ASSERT_TRUE(TapRegistered("HUD/Menu/Reel"));
        ASSERT_TRUE(ParkTest::GameScreenWorld::UntilShown("GlobalMenu")) << ViewText();
        ASSERT_TRUE(TapRegistered("GlobalMenu/Theatres"));
        ASSERT_TRUE(ParkTest::GameScreenWorld::UntilShown("TheaterSelect")) << ViewText();
    }
    // Tests that read this count name the command to Script().Record before they make the button.
    std::size_t ShowUserCalls() { return Script().Calls("CommandCrossPromotionShowUser").size(); }

    BundleTests::TestBundleServer m_Server;
    // Weak because NewHudButton destroys the object it refers to; Get() is checked for null there
    // before use.
    Engine::WeakRef<CrossPromotionButton> m_HudButton;
    mutable std::filesystem::path m_Overlay;
    std::vector<std::string> m_Log;
    Engine::Debug::ListenerID m_LogListener = 0;
};

// ---- step arming -------------------------------------------------------------------------------

class FirstStepTest : public CrossPromotionTest
{
    // TimePast is a wait in seconds counted from the showing before, here an hour.
    std::string CrossPromotionTuning() const override { return Tuning(R"([{"TimePast": 3600}])"); }
};

TEST_F(FirstStepTest, NoShowingYetMeansNoWaitAndTheShowingIsRecordedOnce)
{
    Script().Record({"CommandCrossPromotionShowUser"});
    CrossPromotionButton* button = NewHudButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Wait(), 0) << "no earlier showing: TimePast does not apply";
    // The wait runs on server time, so one second puts the clock past the end of a wait of 0.
    MoveServerTime(1);
    ASSERT_TRUE(UntilShown(button)) << "the view loads and the (empty) button set holds";
    EXPECT_EQ(ShowUserCalls(), 1u);
    // Asks the script for its own record, so the command was not only sent but also stored one
    // showing.
    EXPECT_EQ(Call("GetCrossPromotionTimesShown", {std::string("HudButton")}).GetJSONNode().GetChildCount(),
              1);
    // The packaged view's icon was replaced by the downloaded image.
    EXPECT_EQ(m_Server.RequestCount("/promo/harbour-icon.png"), 1);
}

TEST_F(FirstStepTest, TimesShownThatAreNotAnArrayCountAsNone)
{
    // The script function is replaced before the button is made, because the new button reads the
    // showings when it arms its step.
    RunScript("import qsdk\n@qsdk.function\ndef GetCrossPromotionTimesShown(type_id):\n    return 'many'\n");
    CrossPromotionButton* button = NewHudButton();
    EXPECT_TRUE(Logged("answered no array; counted as no showing"));
    // Counted as no showing, the odd answer still arms the first step, and without an earlier
    // showing its hour does not apply. The wait is 0 instead of 3600.
    EXPECT_TRUE(button->HasTimer());
    EXPECT_EQ(button->Wait(), 0);
}

// Data is a Python dict literal that is pasted into a backend statement, not JSON. Logged is a
// part of the message that the case has to leave in the log.
struct BadDataCase
{
    const char* Name;
    const char* Data;
    const char* Logged;
};

TEST_F(FirstStepTest, PromotionDataWithoutAUsableViewLeavesTheButtonHidden)
{
    const BadDataCase cases[] = {
        {"no path at all", "{'ImageURL': 'https://cdn.marquee-games.example/promo/harbour-icon.png'}",
         "has no view path"},
        {"a bundle path", "{'AssetPath': 'bundles/promo/HudButton'}",
         "Loading from asset bundles not supported yet"},
        {"no view at the path", "{'ResourcePath': 'CrossPromotion/Nothing'}",
         "No cross-promotion button view at"},
        {"a text id naming no view", "{'PrefabID': 'CROSS_PROMOTION_TAG_LINE'}", "Refused view path"},
    };
    for (const BadDataCase& c : cases)
    {
        // Replaces the whole Data table, so no key of the case before is left over.
        Backend("backend['HudButton']['Data'] = " + std::string(c.Data));
        // The tuning has a single step, so a showing left from an earlier case would keep the
        // button hidden for the wrong reason.
        RunCommand("team['CrossPromotion'] = {}");
        m_Log.clear();
        CrossPromotionButton* button = NewHudButton();
        MoveServerTime(1);
        // The predicate is never true, so this simply runs ten frames with downloads, time in
        // which a button that should stay hidden could appear.
        UntilDownloaded([] { return false; }, 10);
        EXPECT_TRUE(Logged(c.Logged)) << c.Name;
        EXPECT_FALSE(button->IsShown()) << c.Name;
    }
}

class ThreeStepsTest : public CrossPromotionTest
{
    // An empty object is a step without conditions; the number of steps is what limits the
    // showings here.
    std::string CrossPromotionTuning() const override { return Tuning("[{}, {}, {}]"); }
};

TEST_F(ThreeStepsTest, ThreeShowingsOfThreeStepsNeverShowAgainAndSendNothing)
{
    // Each recorded showing uses up a step. Three showings against three steps leave none to arm,
    // so there is no timer and no request for data.
    Showings("HudButton", {300, 200, 100});
    Script().Record({"CommandCrossPromotionShowUser", "GetCrossPromotionData"});
    CrossPromotionButton* button = NewHudButton();
    // Long past any wait, so the clock cannot be the reason why the button stays hidden.
    MoveServerTime(100000);
    RunFrames(30);
    EXPECT_FALSE(button->IsShown());
    EXPECT_FALSE(button->HasTimer());
    EXPECT_TRUE(Script().Calls("CommandCrossPromotionShowUser").empty());
    EXPECT_TRUE(Script().Calls("GetCrossPromotionData").empty()) << "nothing is even prepared";
}

class TimeSpanTest : public CrossPromotionTest
{
    // TimeSpan is the time in seconds after a showing in which the button may come back without
    // using another step, here one day.
    std::string CrossPromotionTuning() const override { return Tuning(R"([{"TimeSpan": 86400}])"); }
};

TEST_F(TimeSpanTest, WithinTheSpanANewButtonShowsAgainWithoutANewShowingAndNotAtItsEnd)
{
    // The showing is at the present second T. The clock then moves to T + 86399, one second inside
    // the span, and the later move of one second reaches its end.
    Showings("HudButton", {0});
    Script().Record({"CommandCrossPromotionShowUser"});
    MoveServerTime(86399);
    CrossPromotionButton* again = NewHudButton();
    EXPECT_TRUE(again->WithinTimeSpan());
    ASSERT_TRUE(UntilShown(again));
    EXPECT_EQ(ShowUserCalls(), 0u) << "a showing within the span is not recorded again";

    MoveServerTime(1); // T + 86400 exactly: the span has ended, and the only step is used
    // Making this button destroys the one before, so again must not be used from here on.
    CrossPromotionButton* late = NewHudButton();
    RunFrames(30);
    EXPECT_FALSE(late->WithinTimeSpan());
    EXPECT_FALSE(late->IsShown());
    EXPECT_EQ(ShowUserCalls(), 0u);
}

class RequiredInterstitialsTest : public CrossPromotionTest
{
    // The step opens once the team has two interstitial showings. The count is the interstitial's,
    // not the button's own.
    std::string CrossPromotionTuning() const override { return Tuning(R"([{"RequiredInterstitials": 2}])"); }
};

TEST_F(RequiredInterstitialsTest, WithASimilarActiveInterstitialTheButtonWaitsForTheSecondAnswer)
{
    Showings("Interstitial", {50});
    CrossPromotionButton* button = NewHudButton();
    MoveServerTime(10);
    RunFrames(30);
    EXPECT_FALSE(button->RequiredInterstitialsMet());
    EXPECT_FALSE(button->IsShown()) << "one interstitial of two";

    // The second interstitial is shown and answered: its raise releases the button.
    Showings("Interstitial", {50, 5});
    // The list is stored first and the event raised after it, because the event is what makes the
    // button count again. Stored showings alone do not tell it anything.
    EventManager::Raise(GameEvents::CrossPromotionShown());
    EXPECT_TRUE(button->RequiredInterstitialsMet());
    EXPECT_TRUE(UntilShown(button));
}

TEST_F(RequiredInterstitialsTest, WithoutASimilarActiveTypeTheRequirementIsIgnored)
{
    // With the interstitial inactive a second showing could never come, so the requirement is
    // dropped instead of hiding the button for good. No interstitial showings are stored here, and
    // the button still appears.
    Backend("backend['Interstitial']['Active']['Google'] = False");
    CrossPromotionButton* button = NewHudButton();
    MoveServerTime(10);
    EXPECT_TRUE(button->RequiredInterstitialsMet());
    EXPECT_TRUE(UntilShown(button));
}

class ButtonConditionsTest : public CrossPromotionTest
{
    std::string CrossPromotionTuning() const override
    {
        // UpgradesBought 0 holds from the start, so the preference XPromoReady alone decides when
        // the set holds.
        return Tuning(
            "[{}]", R"({"MandatoryConditions": {"UpgradesBought": 0, "PlayerPrefs": [{"XPromoReady": 1}]}})");
    }
};

TEST_F(ButtonConditionsTest, ASetThatHoldsWithoutItsEventIsFoundByTheReCheckWithinFiveSeconds)
{
    CrossPromotionButton* button = NewHudButton();
    MoveServerTime(1);
    // HasButtonConditions tells that the set is being watched, not that it holds: XPromoReady is
    // still unset here. The re-check counts from about this moment, so the wait has to stop as
    // soon as it is true.
    ASSERT_TRUE(UntilDownloaded([&] { return button->HasButtonConditions(); }));
    // Stored without the preference event: only the periodic re-check can find it.
    Engine::PlayerPrefs::SetInt("XPromoReady", 1);
    // Four seconds stay short of the five-second re-check; the 1.1 after them make 5.1 and pass
    // it.
    RunSeconds(4.0f);
    EXPECT_FALSE(button->IsShown());
    RunSeconds(1.1f);
    EXPECT_TRUE(button->IsShown());
}

class InactiveTypeTest : public CrossPromotionTest
{
    std::string CrossPromotionTuning() const override
    {
        // Two steps, so that one showing still leaves a step to arm and the new button gets a
        // timer.
        return Tuning(R"([{"TimePast": 600}, {"TimePast": 600}])");
    }
};

TEST_F(InactiveTypeTest, ATypeThatBecomesInactiveDropsTheShowTimerSoItNeverPreparesTheButton)
{
    // Shown 10 seconds ago, the second step has 600 - 10 = 590 seconds left to wait.
    Showings("HudButton", {10});
    Script().Record({"GetCrossPromotionData"});
    CrossPromotionButton* button = NewHudButton();
    ASSERT_TRUE(button->HasTimer());
    Backend("backend['HudButton']['Active']['Google'] = False");
    // The button asks again whether its type is active when this event comes; the change in the
    // backend alone does not reach it.
    EventManager::Raise(GameEvents::CrossPromotionShown());
    EXPECT_FALSE(button->HasTimer());
    // Well past the 590 seconds left, so a timer that had survived would have run out and asked
    // for the promotion data.
    MoveServerTime(3600);
    RunFrames(30);
    EXPECT_FALSE(button->IsShown());
    EXPECT_TRUE(Script().Calls("GetCrossPromotionData").empty());
}

// ---- the press -----------------------------------------------------------------------------------

TEST_F(CrossPromotionTest, APressWithoutConnectToInterstitialConvertsAtOnceAndAnswersOnce)
{
    Script().Record({"CommandCrossPromotionConvertUser"});
    MoveServerTime(1);
    ASSERT_TRUE(UntilShown(HudButton()));
    ASSERT_TRUE(TapRegistered("HUD/CrossPromotion"));
    const auto& opened = Engine::Application::GetOpenedURLs();
    // Counts the exact link, so a second opening of it would fail here as well as a missing one.
    EXPECT_EQ(std::count(opened.begin(), opened.end(), PROMOTED), 1);
    EXPECT_EQ(Script().Calls("CommandCrossPromotionConvertUser").size(), 1u);
    EXPECT_EQ(Bus().Count<GameEvents::CrossPromotionShown>(), 1u);
    EXPECT_FALSE(HudButton()->IsShown());
    // Called directly, since the hidden button cannot be tapped any more.
    HudButton()->OnPress(); // a second press of an answered button does nothing
    EXPECT_EQ(Bus().Count<GameEvents::CrossPromotionShown>(), 1u);
    EXPECT_EQ(Script().Calls("CommandCrossPromotionConvertUser").size(), 1u);
}

class ConnectedPressTest : public CrossPromotionTest
{
    std::string CrossPromotionTuning() const override
    {
        // The last argument sets ConnectToInterstitial, so a press opens the screen and the link
        // waits for the screen's answer.
        return Tuning("[{}]", R"({"MandatoryConditions": {"UpgradesBought": 0}})", true);
    }
};

TEST_F(ConnectedPressTest, APressOpensTheScreenInItsTwoEntryFormWhoseAnswersComeOnce)
{
    MoveServerTime(1);
    ASSERT_TRUE(UntilShown(HudButton()));
    ASSERT_TRUE(TapRegistered("HUD/CrossPromotion"));
    ASSERT_TRUE(ParkTest::GameScreenWorld::UntilShown("CrossPromotionDisplay")) << ViewText();
    // The button hands the screen only its data and the answer callback. The text and the pictures
    // belong to prepared content, so this form leaves them out.
    EXPECT_EQ(TextAt("ScreenCanvas/Popups/Screens/CrossPromotionDisplay/TagLine"), "");
    EXPECT_FALSE(Shown("ScreenCanvas/Popups/Screens/CrossPromotionDisplay/Video"));
    EXPECT_FALSE(Shown("ScreenCanvas/Popups/Screens/CrossPromotionDisplay/Still"));
    EXPECT_TRUE(Engine::Application::GetOpenedURLs().empty()) << "the screen has not answered yet";
    ASSERT_TRUE(TapRegistered("Popups/CrossPromotionDisplay/PlayNow"));
    // The screen takes some frames to close, and the link and the event are checked after that.
    ASSERT_TRUE(FramesUntil([] { return !ScreenShown("CrossPromotionDisplay"); }));
    EXPECT_EQ(Engine::Application::GetOpenedURLs(), std::vector<std::string>{PROMOTED});
    EXPECT_EQ(Bus().Count<GameEvents::CrossPromotionShown>(), 1u);
}

class InterstitialTest : public CrossPromotionTest
{
    std::string CrossPromotionTuning() const override
    {
        // Written out in full because Tuning() gives the interstitial no steps. The HUD button has
        // none here, so it cannot add a showing or an answer to the counts below.
        return R"({"HudButtonDisplayLogic": {"UnlockConditions": []},
                   "InterstitialDisplayLogic": {"UnlockConditions": [{}, {"TimePast": 3600}],
                                                "PopupDisplayConditions": {"MandatoryConditions": {"UpgradesBought": 0}}}})";
    }
};

TEST_F(InterstitialTest, ThePreparedVideoIsShownAndItsPlayNowConvertsAndAnswersOnceBeforeTheNextStep)
{
    Script().Record({"CommandCrossPromotionShowUser", "CommandCrossPromotionConvertUser"});
    MoveServerTime(1);
    // Nothing is tapped to open the screen: the interstitial handler prepares its content and
    // shows it by itself once the first step and the popup set hold.
    ASSERT_TRUE(UntilDownloaded([] { return ScreenShown("CrossPromotionDisplay"); })) << ViewText();
    EXPECT_EQ(Script().Calls("CommandCrossPromotionShowUser").size(), 1u);
    EXPECT_TRUE(Shown("ScreenCanvas/Popups/Screens/CrossPromotionDisplay/Video"));
    ASSERT_TRUE(TapRegistered("Popups/CrossPromotionDisplay/PlayNow"));
    ASSERT_TRUE(FramesUntil([] { return !ScreenShown("CrossPromotionDisplay"); }));
    EXPECT_EQ(Engine::Application::GetOpenedURLs(), std::vector<std::string>{PROMOTED});
    EXPECT_EQ(Script().Calls("CommandCrossPromotionConvertUser").size(), 1u);
    EXPECT_EQ(Bus().Count<GameEvents::CrossPromotionShown>(), 1u);
    // The next step waits its hour after this showing.
    auto* handler = Engine::FindObjectOfType<CrossPromotionInterstitialHandler>();
    ASSERT_NE(handler, nullptr);
    EXPECT_TRUE(handler->HasTimer());
    // One second of tolerance: the wait of 3600 counts from the showing, and server time may move
    // on by a second before this line.
    EXPECT_GE(handler->Wait(), 3599);
}

// ---- content handlers and the screen ---------------------------------------------------------------

TEST_F(CrossPromotionTest, APreparationRequestReachesOnlyTheHandlerOfItsFlag)
{
    int prepared = 0;
    std::vector<std::string> errors;
    EventManager::Raise(GameEvents::CacheCrossPromoAd(
        false, "VideoAdLoadFailure", [&] { ++prepared; },
        [&](const std::string& e) { errors.push_back(e); }));
    // Ends on either outcome, so a failed download stops the wait early and its error text appears
    // in the message below.
    ASSERT_TRUE(UntilDownloaded([&] { return prepared > 0 || !errors.empty(); }));
    EXPECT_EQ(prepared, 1) << (errors.empty() ? "" : errors[0]);
    EXPECT_TRUE(Handler(false)->IsContentCached());
    EXPECT_FALSE(Handler(true)->IsContentCached()) << "the interstitial's handler was not asked";
    EXPECT_EQ(m_Server.RequestCount("/promo/harbour-still.png"), 1);
}

TEST_F(CrossPromotionTest, AVideoWinsOverAnImageAndIsPlayedByTheScreen)
{
    // The bundled interstitial data has both a video and an image link.
    int prepared = 0;
    // Without an error callback a failure would show only as this wait running out.
    EventManager::Raise(GameEvents::CacheCrossPromoAd(
        true, "Interstitial", [&] { ++prepared; }, nullptr));
    ASSERT_TRUE(UntilDownloaded([&] { return prepared > 0; }));
    EXPECT_EQ(m_Server.RequestCount("/promo/harbour-trailer.mp4"), 1);
    EXPECT_EQ(m_Server.RequestCount("/promo/harbour-still.png"), 0);

    // The answers are collected in a list, so a second one would make the comparison below fail.
    std::vector<bool> answers;
    EventManager::Raise(GameEvents::ShowCrossPromoAd(
        true, "Interstitial", [&](bool accept) { answers.push_back(accept); }, nullptr));
    ASSERT_TRUE(ParkTest::GameScreenWorld::UntilShown("CrossPromotionDisplay")) << ViewText();
    EXPECT_TRUE(Shown("ScreenCanvas/Popups/Screens/CrossPromotionDisplay/Video"));
    EXPECT_FALSE(Shown("ScreenCanvas/Popups/Screens/CrossPromotionDisplay/Still"));
    EXPECT_EQ(TextAt("ScreenCanvas/Popups/Screens/CrossPromotionDisplay/TagLine"), "Build your own harbour!");
    // The player sits on the handler's object and is only lent to the screen, so it can be looked
    // at after the screen has closed.
    auto* player = Find("CrossPromotion/InterstitialContent")->GetComponent<Engine::Web::VideoPlayer>();
    EXPECT_TRUE(player->IsPlaying());

    // The back key answers false once.
    ScreenManager::Instance()->TopScreen()->OnAndroidBack();
    // Pressed again in the same frame, while the first press has not yet finished closing the
    // screen.
    ScreenManager::Instance()->TopScreen()->OnAndroidBack();
    ASSERT_TRUE(FramesUntil([] { return !ScreenShown("CrossPromotionDisplay"); }));
    EXPECT_EQ(answers, std::vector<bool>{false});
    // The player is read only after these frames, which give the screen time to hand it back.
    RunFrames(60);
    EXPECT_FALSE(player->IsPlaying()) << "the screen gives the player back stopped";
}

TEST_F(CrossPromotionTest, AnImageIdIsLocalizedBeforeTheDownloadAndAFailureReachesTheErrorCallback)
{
    // Data holds a text id and no link. The request for the icon's path shows that the id was
    // turned into its text first.
    Backend("backend['VideoAdLoadFailure']['Data'] = {'ImageURLID': 'CROSS_PROMOTION_ICON_URL'}");
    int prepared = 0;
    EventManager::Raise(GameEvents::CacheCrossPromoAd(
        false, "VideoAdLoadFailure", [&] { ++prepared; }, nullptr));
    ASSERT_TRUE(UntilDownloaded([&] { return prepared > 0; }));
    EXPECT_EQ(m_Server.RequestCount("/promo/harbour-icon.png"), 1);

    m_Server.Fail("/promo/gone.png", 404);
    // The link uses the routed origin, so the request goes to the local server and gets its 404,
    // not a refusal of the link.
    Backend("backend['VideoAdLoadFailure']['Data'] = {'ImageURL': '" + std::string(CDN) +
            "/promo/gone.png'}");
    std::vector<std::string> errors;
    EventManager::Raise(GameEvents::CacheCrossPromoAd(false, "VideoAdLoadFailure", nullptr,
                                                      [&](const std::string& e) { errors.push_back(e); }));
    ASSERT_TRUE(UntilDownloaded([&] { return !errors.empty(); }));
    ASSERT_EQ(errors.size(), 1u);
    // rfind with position 0 can match only at the start of the text, so this checks for a prefix
    // and the line after it for the status code.
    EXPECT_EQ(errors[0].rfind("Failed to cache image: ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find("404"), std::string::npos) << errors[0];
    EXPECT_TRUE(Logged(errors[0]));
    // The icon cached by the first request does not count any more once a later request has
    // failed.
    EXPECT_FALSE(Handler(false)->IsContentCached());
}

TEST_F(CrossPromotionTest, AVideoErrorReachesTheRequestersErrorCallback)
{
    // SetUp serves this path; from here on it answers with a server error.
    m_Server.Fail("/promo/harbour-trailer.mp4", 500);
    std::vector<std::string> errors;
    EventManager::Raise(GameEvents::CacheCrossPromoAd(true, "Interstitial", nullptr,
                                                      [&](const std::string& e) { errors.push_back(e); }));
    ASSERT_TRUE(UntilDownloaded([&] { return !errors.empty(); }));
    EXPECT_NE(errors[0].find("500"), std::string::npos) << errors[0];
}

TEST_F(CrossPromotionTest, AShowWithoutDataAsksTheScriptAndNoLinksStillReports)
{
    Script().Record({"GetCrossPromotionData"});
    // A tag line and nothing to download, so there is no video or image to show.
    Backend("backend['VideoAdLoadFailure']['Data'] = {'TagLineID': 'CROSS_PROMOTION_TAG_LINE'}");
    bool answered = false;
    // No cache request comes first, so the handler has no data yet and has to get it itself, with
    // exactly one call for this type.
    EventManager::Raise(GameEvents::ShowCrossPromoAd(
        false, "VideoAdLoadFailure", [&](bool) { answered = true; }, nullptr));
    const auto calls = Script().Calls("GetCrossPromotionData");
    ASSERT_EQ(calls.size(), 1u);
    // Recorded arguments are JSON text, so a string keeps its quotes.
    EXPECT_EQ(calls[0].m_Args, std::vector<std::string>{"\"VideoAdLoadFailure\""});
    EXPECT_TRUE(Logged("No URL's for video or images"));
    RunFrames(30);
    EXPECT_FALSE(ScreenShown("CrossPromotionDisplay"));
    EXPECT_FALSE(answered);
}

TEST_F(CrossPromotionTest, TheScreensPlayNowAnswersTrueOnceAndTheTwoEntryFormShowsNothing)
{
    std::vector<bool> answers;
    const std::function<void(bool)> answer = [&](bool accept) { answers.push_back(accept); };
    OpenScreen("CrossPromotionDisplay",
               {Call("GetCrossPromotionData", {std::string("HudButton")}).GetJSONNode(), answer});
    ASSERT_TRUE(ParkTest::GameScreenWorld::UntilShown("CrossPromotionDisplay"));
    EXPECT_EQ(TextAt("ScreenCanvas/Popups/Screens/CrossPromotionDisplay/TagLine"), "");
    EXPECT_EQ(TextAt("ScreenCanvas/Popups/Screens/CrossPromotionDisplay/Description"), "");
    EXPECT_FALSE(Shown("ScreenCanvas/Popups/Screens/CrossPromotionDisplay/Video"));
    ASSERT_TRUE(TapRegistered("Popups/CrossPromotionDisplay/PlayNow"));
    auto* screen = Engine::Resources::Load<ScreenIDObject>("ui/ids/CrossPromotionDisplay")
                       ->GetScreen<CrossPromotionDisplay>();
    // The screen may already be gone after the tap, and then there is nothing to press twice.
    if (screen != nullptr)
        screen->OnPlayNow(); // a second press while it closes
    ASSERT_TRUE(FramesUntil([] { return !ScreenShown("CrossPromotionDisplay"); }));
    EXPECT_EQ(answers, std::vector<bool>{true});
}

// ---- the map list ------------------------------------------------------------------------------------

TEST_F(CrossPromotionTest, TheMapListPlacesNoPanelWhenItsSetDoesNotHoldWhileBuilt)
{
    OpenTheaterSelect();
    // The default map list set asks for exactly this value. The list is already built, so the set
    // now holds too late: the panel is decided while the list is made.
    Engine::PlayerPrefs::SetInt("NeverSet", 1); // holds a moment later
    RunFrames(30);
    EXPECT_EQ(ViewText().find("CrossPromotionTheaterView"), std::string::npos) << ViewText();
}

class MapListPanelTest : public CrossPromotionTest
{
    std::string CrossPromotionTuning() const override
    {
        // No HUD steps, so the button adds no showing or answer of its own, and a map list set
        // that holds from the start.
        return Tuning("[]", R"({"MandatoryConditions": {"UpgradesBought": 0}})", false,
                      R"({"MandatoryConditions": {"UpgradesBought": 0}})");
    }
};

TEST_F(MapListPanelTest, APanelPlacedWhileTheListIsBuiltConvertsWithoutRecordingAShowing)
{
    Script().Record({"CommandCrossPromotionShowUser", "CommandCrossPromotionConvertUser"});
    OpenTheaterSelect();
    std::string playNow;
    ASSERT_TRUE(UntilDownloaded(
        [&]
        {
            // The view is read afresh on each pass, since the panel appears in it only after its
            // downloads. The lambda also keeps the path of the panel's own PlayNow, which is
            // tapped further down.
            const Engine::UI::ViewTree view = Marquee::Player::TapDriver::View();
            for (const Engine::UI::ViewNode& node : view.GetNodes())
                if (node.Active && node.Path.find("CrossPromotionTheaterView") != std::string::npos &&
                    node.Name == "PlayNow")
                    playNow = node.Path;
            return !playNow.empty();
        }))
        << ViewText();
    EXPECT_NE(ViewText().find("Build your own harbour!"), std::string::npos);
    // The panel ends the list: the player scrolls down to it.
    for (int drag = 0; drag < 6 && !Shown(playNow); ++drag)
    {
        // Each drag moves the finger 1000 units and the frames let the list settle before the
        // button is looked for again. After six drags the loop gives up and the tap below reports
        // it.
        Driver().Drag({540.0f, 400.0f}, {540.0f, 1400.0f});
        RunFrames(30);
    }
    EXPECT_EQ(m_Server.RequestCount("/promo/harbour-icon.png"), 1) << "the icon link comes from its text id";
    ASSERT_TRUE(Tap(playNow));
    const auto converts = Script().Calls("CommandCrossPromotionConvertUser");
    ASSERT_EQ(converts.size(), 1u);
    // The conversion names the promotion type and the store, again as quoted JSON strings.
    EXPECT_EQ(converts[0].m_Args, (std::vector<std::string>{"\"MapSelectMenu\"", "\"Google\""}));
    EXPECT_EQ(Engine::Application::GetOpenedURLs(), std::vector<std::string>{PROMOTED});
    EXPECT_EQ(Bus().Count<GameEvents::CrossPromotionShown>(), 1u);
    EXPECT_TRUE(Script().Calls("CommandCrossPromotionShowUser").empty()) << "the map list records no showing";
}

// ---- links and paths the backend chooses -----------------------------------------------------------

struct UnsafeCase
{
    // Statement is Python run on the backend table; Refusal is the part of the log message that
    // tells what kind of thing was refused.
    const char* Name;
    const char* Statement;
    const char* Refusal;
    // Only the promoted link itself: a refused icon leaves the button working with its own icon.
    bool PromotedLinkOpened = false;
};

TEST_F(CrossPromotionTest, UnsafeLinksAndViewPathsAreRefusedAndLogged)
{
    const UnsafeCase cases[] = {
        {"plain http promoted link", "backend['HudButton']['URL'] = 'http://apps.example.org/x'",
         "Refused link"},
        {"script promoted link", "backend['HudButton']['URL'] = 'javascript:alert(1)'", "Refused link"},
        {"file promoted link", "backend['HudButton']['URL'] = 'file:///data/app/prefs.xml'", "Refused link"},
        {"view path with ..",
         "backend['HudButton']['Data']['ResourcePath'] = 'CrossPromotion/../ui/prefabs/Store'",
         "Refused view path"},
        {"view path outside the folder", "backend['HudButton']['Data']['ResourcePath'] = 'ui/prefabs/Store'",
         "Refused view path"},
        {"plain http image", "backend['HudButton']['Data']['ImageURL'] = 'http://cdn.example.org/i.png'",
         "Refused download", true},
    };
    for (const UnsafeCase& c : cases)
    {
        // The entry is saved before the statement changes it. The copy has to be deep, because a
        // shallow one would share the nested Data table and carry the change into the next case.
        Backend("import copy\n_cp._saved = copy.deepcopy(backend['HudButton'])\n" + std::string(c.Statement));
        m_Log.clear();
        // The list of opened links grows over the whole test, so each case compares with the count
        // from before it.
        const std::size_t opened = Engine::Application::GetOpenedURLs().size();
        CrossPromotionButton* button = NewHudButton();
        MoveServerTime(1);
        UntilShown(button, 30);
        // Whether a button shows depends on the case. Where it does, it is pressed, so that the
        // promoted link gets its chance to open.
        if (button->IsShown())
            button->OnPress();
        RunFrames(2);
        EXPECT_TRUE(Logged(c.Refusal)) << c.Name;
        // Only the refused image still opens one link: with 0 opened before, that case expects 1
        // and the others 0.
        EXPECT_EQ(Engine::Application::GetOpenedURLs().size(), opened + (c.PromotedLinkOpened ? 1 : 0))
            << c.Name;
        if (std::string(c.Refusal) == "Refused view path")
        {
            EXPECT_FALSE(button->IsShown()) << c.Name << ": no view, so the button stays hidden";
        }
        // The single step may have been used by this case, so the showings are cleared along with
        // the return of the saved entry.
        RunCommand("team['CrossPromotion'] = {}");
        Backend("backend['HudButton'] = _cp._saved");
    }
}
} // namespace
