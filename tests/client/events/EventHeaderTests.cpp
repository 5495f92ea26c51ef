// The live-event header of the HUD, on the game-screen fixture with the schedule EventHeader.json
// (absolute times around the fixture's start second), the catalog items of EventMilestonesMap and an
// alien spawn type on the station test map (EventHeaderMap). The player enters an event as the map
// loader does (the script's switch, the current map read again, the events manager initialised, the
// map-change record), progress is set in the event map's data, and claims are watched through the
// script's claim command and the reward-opening screen, tapped through as a player would.

#include "support/GameScreenWorld.h"

#include "events/EventHeader.h"
#include "events/EventsManager.h"

#include "core/Currency.h"
#include "core/EventManager.h"
#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/LiveEventEvents.h"
#include "core/GameEvents/StationEvents.h"
#include "qsdk/JSONNode.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Map.h"
#include "ui/AnimatedButton.h"
#include "ui/EventHeaderAnimation.h"
#include "ui/IScreenHandler.h"
#include "ui/ScreenBase.h"
#include "ui/ScreenManager.h"
#include "ui/ToolTipButton.h"
#include "ui/UIAnimator.h"

#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/Object.h"
#include "Engine/UI/RectTransform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace
{
namespace fs = std::filesystem;

// The schedule file holds absolute times, so this second and that file have to move together. The
// event ev_earn ends about 10000 s after it, which both the countdown test and the end-of-event
// test count on.
constexpr std::int64_t T0 = 1'700'000'000;

// Tests follow one pattern: Enter moves the header onto an event, Earn or SetSaveState with a
// raised record changes the progress, and the outcome is read from the recorded script calls, the
// recorded map switches and the header's own getters. The header is a single object that lives
// through several Enter calls in one test, while the recorded calls pile up until the test ends.
class EventHeaderTest : public ParkTest::GameScreenWorld
{
public:
    Options GetOptions() const override
    {
        Options options = GameScreenWorld::GetOptions();
        // Appended to the list of the base fixture, so any overlays it asks for stay in front of
        // these two.
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/events/EventMilestonesMap");
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/events/EventHeaderMap");
        options.m_StartTime = T0;
        return options;
    }
    // The events manager keeps state beyond one test, so it is reset before the base brings the
    // game up and again in TearDown. The rest follows the base SetUp because it works on the
    // package folder, the script and the bus of the running game.
    void SetUp() override
    {
        EventsManager::ResetForTests();
        GameScreenWorld::SetUp();
        // A failed ASSERT inside the base SetUp leaves only that function, so the check is needed
        // here to stop before a half-built game is used.
        if (HasFatalFailure())
            return;
        const fs::path file = fs::path(PackageFolder()) / "tuning" / "live_events.json";
        // copy_file without an overwrite option fails when the target exists, so the old schedule
        // has to go first; removing a file that is not there is no error. Tuning and views are
        // retrieved after the copy so that the new schedule is already in place.
        fs::remove(file);
        fs::copy_file(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/events/EventHeader.json", file);
        Call("RetrieveTuning");
        Call("RetrieveViews");
        // The replacement only notes the requested map key and switches nothing, so the header
        // stays on its event map and a test can see whether it asks a second time.
        EventHeader::SetMapSwitch([this](const std::string& key) { m_Switches.push_back(key); });
        Script().Record({"CommandClaimEventMilestone", "FetchLeaderboard"});
        Bus().Record<GameEvents::ShowLeaderboardEvent>();
        Bus().Record<GameEvents::GachaPresentationEvent>();
        // This listener and the map switch above both capture the fixture, so they must be taken
        // out before it is destroyed. The returned id is what TearDown removes it by.
        m_LogListener = Engine::Debug::AddLogListener(
            [this](const std::string& text, const std::string&, Engine::LogType) { m_Log.push_back(text); });
    }
    // Runs even when SetUp gave up early, in which case m_LogListener is still 0. The hooks that
    // point into this fixture are removed before the base takes the game down.
    void TearDown() override
    {
        Engine::Debug::RemoveLogListener(m_LogListener);
        EventHeader::SetMapSwitch({});
        EventsManager::ResetForTests();
        GameScreenWorld::TearDown();
    }

    // The player enters the event's map the way the map loader switches into it.
    void Enter(const std::string& key)
    {
        // The order matters: the script must know the event before the current map is read again,
        // and the record goes out last so that its listeners find the map and the events manager
        // already on the new event.
        Call("CommandSetCurrentEvent", {key});
        MapsTuning::SetCurrentMap();
        EventsManager::Initialize();
        EventManager::Raise(GameEvents::MapChangedEvent());
        RunFrames(2);
        // A failure here ends Enter but not the calling test, which runs on; the text on screen is
        // added to the message to show where the player ended up.
        ASSERT_EQ(Header()->EventKey(), key) << ViewText();
    }
    static EventHeader* Header() { return Engine::FindObjectOfType<EventHeader>(true); }
    // The header's object at that path under it ("Content/Progress").
    static Engine::GameObject* Part(const std::string& path)
    {
        // Needs a header to exist, since the result of Header() is used directly. A path with no
        // object under it gives null.
        Engine::Transform* found = Header()->GetTransform()->Find(path);
        return found != nullptr ? found->GetGameObject() : nullptr;
    }
    // Changes the script's team data and raises no record, so the caller must announce the change
    // for the header to look again. The key and counter are pasted between single quotes and must
    // not contain one.
    void SetSaveState(const std::string& key, const std::string& counter, std::int64_t value)
    {
        RunCommand("team['" + key + "']['SaveState']['" + counter + "'] = " + std::to_string(value));
    }
    // Earnings of the event map, announced as a station's earning is.
    void Earn(const std::string& key, std::int64_t total)
    {
        // The total replaces the old one rather than adding to it, and is written first because
        // the raised events make the header read it. Tests check claims and fill straight after
        // Earn without running a frame, so they rely on the events being handled during the call.
        SetSaveState(key, "TotalEarnings", total);
        Currency::RaiseCurrencyEvents(QSDK::JSONNode());
    }
    // Milestone indices as text, in the order the claims were sent. The index is the second
    // argument of the command. The list covers the whole test, so claims made in an earlier event
    // are still in it after another Enter.
    std::vector<std::string> ClaimedIndices()
    {
        std::vector<std::string> indices;
        for (const auto& call : Script().Calls("CommandClaimEventMilestone"))
            indices.push_back(call.m_Args.at(1));
        return indices;
    }
    static double Fill() { return Header()->FillFraction(); }
    // A reward layer that does not exist counts as empty, just like one with no active screen.
    static bool RewardLayerEmpty()
    {
        const IScreenHandler* layer = ScreenManager::Instance()->EventRewardPopups();
        return layer == nullptr || layer->ActiveScreen() == nullptr;
    }

    // Map keys the header asked to switch to, in order.
    std::vector<std::string> m_Switches;
    // Every log line since the listener was added, or since a test last cleared the list.
    std::vector<std::string> m_Log;
    Engine::Debug::ListenerID m_LogListener = 0;
};

TEST_F(EventHeaderTest, TheContentShowsOnlyOnAnEventMapWithTheCountdown)
{
    ASSERT_NE(Header(), nullptr) << "the HUD holds the header";
    EXPECT_FALSE(Shown("EventHeader/Content")) << "hidden on the normal map";
    Enter("ev_earn");
    EXPECT_TRUE(Shown("EventHeader/Content")) << ViewText();
    // 10000 s is 2 h 46 min 40 s, and the seconds are dropped. After the 3600 s move below, 6400 s
    // are left, which reads 1hr 46m.
    EXPECT_EQ(TextAt("EventHeader/Content/TimerBacking/Timer"), "2hr 46m") << "10000 s left";
    EXPECT_EQ(TextAt("EventHeader/Content/ProgressText"), Currency::REGULAR_INLINE + "0.00/100.00") << "with decimals";
    const Engine::GameObject* markers = Part("Content/Progress/Markers");
    ASSERT_NE(markers, nullptr);
    EXPECT_EQ(markers->GetTransform()->GetChildCount(), 4) << "one marker per milestone";
    MoveServerTime(3600);
    RunFrames(1);
    EXPECT_EQ(TextAt("EventHeader/Content/TimerBacking/Timer"), "1hr 46m");
}

// What each threshold type counts, the record that makes the header look again, and its text.
TEST_F(EventHeaderTest, TheThresholdTypeChoosesTheProgressTheRecordAndTheText)
{
    // One row per threshold type: progress changes the counter silently, record raises the one
    // event that should make the header read it, and text is what it must then show.
    struct Case
    {
        const char* key;
        std::function<void(EventHeaderTest&)> progress;
        std::function<void()> record;
        std::string text;
    };
    // The expected texts are built here, before the first Enter, so the station and upgrade counts
    // must still hold when the loop reaches their rows. The values set by hand, 42 of 100, 7 of 10
    // and 3 of 10, stay below the first threshold, so no claim starts and no reward screen is left
    // over for the next row.
    const Case cases[] = {
        {"ev_earn", [](EventHeaderTest& t) { t.SetSaveState("ev_earn", "TotalEarnings", 42); },
         [] { EventManager::Raise(GameEvents::CurrencyUpdated()); }, Currency::REGULAR_INLINE + "42.00/100.00"},
        {"ev_lb",
         [](EventHeaderTest&) { MapsTuning::CurrentMap()->SetCustomersServed(7); },
         [] { EventManager::Raise(GameEvents::CustomersServedUpdatedEvent()); },
         Currency::CUSTOMERS_INLINE + "7.00/10.00"},
        {"ev_special",
         [](EventHeaderTest&) { MapsTuning::CurrentMap()->SetSpecialCustomersServed(3); },
         [] { EventManager::Raise(GameEvents::SpecialCustomersServedUpdatedEvent()); },
         "<sprite name=\"Alien\">3/10"},
        {"ev_stations", [](EventHeaderTest&) {},
         [] { EventManager::Raise(GameEvents::UpdateStationEvent(), "TestStand"); },
         std::to_string(MapsTuning::AllStationOwned()) + "/1,000"},
        {"ev_upgrades", [](EventHeaderTest&) {},
         [] { EventManager::Raise(GameEvents::UpdateStationEvent(), "TestStand"); },
         std::to_string(MapsTuning::UpgradesBought()) + "/1,000"},
        {"ev_managers", [](EventHeaderTest&) {},
         [] { EventManager::Raise(GameEvents::CheckMilestoneProgressEvent()); }, "0/1,000"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        Enter(c.key);
        ASSERT_EQ(Header()->ThresholdType(), EventsManager::GetEventThresholdType(c.key));
        c.progress(*this);
        // Read after the counter changed but before the record, and used only in the failure
        // message, where it tells a stale text from a wrong one.
        const std::string before = TextAt("EventHeader/Content/ProgressText");
        c.record();
        RunFrames(1);
        EXPECT_EQ(TextAt("EventHeader/Content/ProgressText"), c.text) << "before the record: " << before;
    }
}

TEST_F(EventHeaderTest, TheFillGrowsHalfASlotPerMilestoneAndIsFullWithEveryMilestone)
{
    Enter("ev_earn");
    struct Step
    {
        std::int64_t value;
        double fill;
    };
    // Four slots: empty until half the first threshold; each threshold sits at a slot's centre.
    for (const Step& s : {Step{0, 0.0}, Step{50, 0.0}, Step{90, 0.1}})
    {
        // Below the first threshold the fill is value / 400 - 1/8, held at 0: 0 would give -0.125
        // and shows 0, 50 gives exactly 0, and 90 gives 0.225 - 0.125 = 0.1.
        Earn("ev_earn", s.value);
        EXPECT_NEAR(Fill(), s.fill, 1e-9) << s.value;
    }
    Earn("ev_earn", 100);
    EXPECT_EQ(ClaimedIndices(), std::vector<std::string>{"0"});
    EXPECT_NEAR(Fill(), 0.5 / 4, 1e-9) << "at the first threshold";
    // The presentation must be finished here, because progress stays locked while a claim is being
    // shown and the next earning would not start another.
    EXPECT_TRUE(TapThroughRewards());
    // Half way from 100 to 200, so half a slot past the first centre: 0.125 + 0.5 * 0.25 = 0.25.
    Earn("ev_earn", 150);
    EXPECT_NEAR(Fill(), 0.25, 1e-9);

    // Everything reached, claimed one presentation at a time: full, value over the final threshold.
    Earn("ev_earn", 1000);
    // Three rounds for milestones 1, 2 and 3, since 0 is already claimed. Each closed presentation
    // lets the next claim start without a new earning.
    for (int i = 0; i < 3 && !HasFailure(); ++i)
    {
        ASSERT_TRUE(FramesUntil([] { return !RewardLayerEmpty(); })) << i << ViewText();
        ASSERT_TRUE(TapThroughRewards());
        RunFrames(2);
    }
    EXPECT_EQ(ClaimedIndices(), (std::vector<std::string>{"0", "1", "2", "3"}));
    EXPECT_EQ(Header()->NumMilestonesReached(), 4);
    // The last threshold sits at the centre of the last slot, 0.875, so a full bar is a case of
    // its own and not the position of that threshold.
    EXPECT_DOUBLE_EQ(Fill(), 1.0);
    // The value is not capped at the last threshold, 400.
    EXPECT_EQ(TextAt("EventHeader/Content/ProgressText"), Currency::REGULAR_INLINE + "1,000.00/400.00");
    EXPECT_TRUE(Header()->ProgressDisabled()) << "nothing left to claim";
}

TEST_F(EventHeaderTest, ValuesPastTwoThresholdsClaimOneMilestonePerPresentation)
{
    Enter("ev_earn");
    // 250 is past both 100 and 200, yet only the first may be claimed while its presentation is
    // open.
    Earn("ev_earn", 250);
    EXPECT_EQ(ClaimedIndices(), std::vector<std::string>{"0"}) << "the second waits for the first's close";
    Earn("ev_earn", 260);
    EXPECT_EQ(ClaimedIndices(), std::vector<std::string>{"0"}) << "progress while locked starts no claim";
    ASSERT_TRUE(TapThroughRewards());
    // No earning is raised in between, so the second claim has to come from the close of the first
    // presentation.
    ASSERT_TRUE(FramesUntil([this] { return ClaimedIndices().size() == 2; })) << ViewText();
    EXPECT_EQ(ClaimedIndices(), (std::vector<std::string>{"0", "1"}));
    ASSERT_TRUE(TapThroughRewards());
    ASSERT_TRUE(FramesUntil([] { return RewardLayerEmpty(); }));
    RunFrames(2);
    EXPECT_EQ(ClaimedIndices().size(), 2u) << "no milestone is claimed twice";
    EXPECT_FALSE(Header()->ProgressDisabled()) << "a pass with nothing to claim unlocks progress";
}

TEST_F(EventHeaderTest, AReachedMilestoneWaitsForTheRewardLayerToEmpty)
{
    Enter("ev_earn");
    // Any screen on the reward layer holds claims back, not only a claim's own presentation, so an
    // information screen is enough to occupy it.
    ASSERT_NE(OpenScreen("EventRewardInfo"), nullptr);
    ASSERT_TRUE(UntilShown("EventRewardInfo"));
    Earn("ev_earn", 120);
    Earn("ev_earn", 130);
    RunFrames(10);
    EXPECT_TRUE(ClaimedIndices().empty());
    EXPECT_TRUE(Header()->IsWaitingForRewardScreens());
    ASSERT_TRUE(Tap("EventRewardInfo/Close")) << ViewText();
    ASSERT_TRUE(FramesUntil([] { return RewardLayerEmpty(); }, 120));
    RunFrames(1);
    // Two earnings arrived during the wait, yet they lead to a single claim.
    EXPECT_EQ(ClaimedIndices(), std::vector<std::string>{"0"}) << "in the first frame after the layer empties";
    EXPECT_FALSE(Header()->IsWaitingForRewardScreens());
}

TEST_F(EventHeaderTest, PausedUpdatesChangeNothingUntilResumed)
{
    Enter("ev_earn");
    Earn("ev_earn", 40);
    const std::string shown = TextAt("EventHeader/Content/ProgressText");
    EventManager::Raise(GameEvents::CurrencyCustomersDisableUpdates());
    // The total of 120 does reach the save data while updates are paused; only the header ignores
    // it. That is why the resume alone, with no further earning, claims milestone 0.
    Earn("ev_earn", 120);
    EXPECT_EQ(TextAt("EventHeader/Content/ProgressText"), shown);
    EXPECT_TRUE(ClaimedIndices().empty());
    EventManager::Raise(GameEvents::CurrencyCustomersEnableUpdates());
    EXPECT_EQ(ClaimedIndices(), std::vector<std::string>{"0"}) << "the resume recomputes";
}

TEST_F(EventHeaderTest, TheEndPieceShowsOncePastOneAndThreeQuarterTimesItsWidth)
{
    Enter("ev_earn");
    const auto* background = Part("Content/Progress")->GetComponent<Engine::UI::RectTransform>();
    const auto* end = Part("Content/Progress/Fill/End")->GetComponent<Engine::UI::RectTransform>();
    // The width is divided by below, so a bar that has not been laid out must fail here.
    ASSERT_GT(background->GetWidth(), 0.0f);
    // The value whose fill is exactly 1.75 end widths: fill = -1/8 + t/4 with t = value / 100.
    const double edge = 1.75 * end->GetWidth() / background->GetWidth();
    // The formula above solved for the value, for example a fill of 0.1 gives 0.225 * 400 = 90.
    // The cast drops the fraction, so the true edge lies less than 1 above the result: subtracting
    // 1 is surely below it and adding 2 surely past it.
    const auto valueFor = [](double fill) { return static_cast<std::int64_t>((fill + 0.125) * 400.0); };
    Earn("ev_earn", valueFor(edge) - 1);
    EXPECT_FALSE(Shown("EventHeader/Content/Progress/Fill/End"));
    Earn("ev_earn", valueFor(edge) + 2);
    EXPECT_TRUE(Shown("EventHeader/Content/Progress/Fill/End"));
}

TEST_F(EventHeaderTest, TheFirstEventSwitchesBackAtItsLastMilestoneAndAnyEventAtItsEndOnce)
{
    Enter("ev_first");
    Earn("ev_first", 60);
    EXPECT_EQ(ClaimedIndices(), std::vector<std::string>{"0"});
    // Requested as soon as the claim is made, before its reward is tapped through.
    ASSERT_EQ(m_Switches.size(), 1u) << "at its last milestone";
    EXPECT_EQ(m_Switches[0], MapsTuning::LastNonEventMapDataID());
    // The recorded switch never leaves the map, so the header still gets this earning and these
    // frames and has every chance to ask again.
    Earn("ev_first", 70);
    RunFrames(5);
    EXPECT_EQ(m_Switches.size(), 1u) << "a started switch is not started again";

    // Cleared so that the second half counts its own switches. Entering another event must also
    // let the header start a switch again after the one above.
    m_Switches.clear();
    Enter("ev_earn");
    RunFrames(3);
    EXPECT_TRUE(m_Switches.empty()) << "time is left";
    // One second past the end of ev_earn. Several frames follow because the time stays expired in
    // each of them, and only one switch may come of it.
    MoveServerTime(10001);
    RunFrames(5);
    EXPECT_EQ(m_Switches.size(), 1u) << "once at its end";
    EXPECT_TRUE(Header()->SwitchingMap());
}

TEST_F(EventHeaderTest, TheLeaderboardButtonIsUnavailableLockedOrOpen)
{
    Enter("ev_earn");
    // Both pointers are kept across the later Enter calls, so the header's objects must be reused
    // and not rebuilt when the event changes.
    const auto* button = Part("Content/Leaderboard")->GetComponent<AnimatedButton>();
    const auto* tooltip = Part("Content/Leaderboard/Info")->GetComponent<ToolTipButton>();
    EXPECT_FALSE(button->Interactive());
    EXPECT_TRUE(Shown("EventHeader/Content/Leaderboard/Info"));
    EXPECT_EQ(tooltip->ToolTipID(), "LEADERBOARD_UNAVAILABLE");

    Enter("ev_lb");
    EXPECT_FALSE(button->Interactive());
    EXPECT_EQ(tooltip->ToolTipID(), "LEADERBOARD_LOCKED");
    EXPECT_TRUE(Script().Calls("FetchLeaderboard").empty());
    // The first claim unlocks it and opens the leaderboard once no screen is shown.
    SetSaveState("ev_lb", "CustomersServed", 12);
    // The shown progress follows the map's own counter; the save data gets the same 12 so that the
    // script and the client agree when the claim is made.
    MapsTuning::CurrentMap()->SetCustomersServed(12);
    EventManager::Raise(GameEvents::CustomersServedUpdatedEvent());
    EXPECT_EQ(ClaimedIndices(), std::vector<std::string>{"0"});
    ASSERT_TRUE(FramesUntil([this] { return Bus().Count<GameEvents::ShowLeaderboardEvent>() == 1; }, 120));
    EXPECT_TRUE(button->Interactive());
    EXPECT_FALSE(Shown("EventHeader/Content/Leaderboard/Info"));
    ASSERT_TRUE(TapThroughRewards());
    ASSERT_TRUE(FramesUntil([] { return RewardLayerEmpty(); }));

    // With a milestone reached the button opens at once and the leaderboard is fetched.
    Enter("ev_lb");
    EXPECT_TRUE(button->Interactive());
    // Counted from the start of the test, so the first, locked entry must have added none.
    EXPECT_EQ(Script().Calls("FetchLeaderboard").size(), 1u);
    // The leaderboard the first claim opened is closed first.
    if (ScreenShown("LeaderboardDisplay"))
    {
        ASSERT_TRUE(Tap("LeaderboardDisplay/Close"));
        ASSERT_TRUE(FramesUntil([] { return !ScreenShown("LeaderboardDisplay"); }));
        RunFrames(30);
    }
    ASSERT_TRUE(Tap("EventHeader/Content/Leaderboard"));
    RunFrames(2);
    // The first came from the claim and the second from this tap.
    EXPECT_EQ(Bus().Count<GameEvents::ShowLeaderboardEvent>(), 2u);
}

TEST_F(EventHeaderTest, TheHeaderStartsShownAndSlidesAwayUnderAScreenThatHidesTheButtons)
{
    auto* animation = Engine::FindObjectOfType<EventHeaderAnimation>(true);
    ASSERT_NE(animation, nullptr);
    auto* animator = animation->GetGameObject()->GetComponent<UIAnimator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->IsInState(EventHeaderAnimation::SLIDE_DOWN)) << "it starts shown";
    Enter("ev_earn");
    // The milestones screen hides the HUD buttons; it is opened from the header.
    ASSERT_TRUE(Tap("EventHeader/Content/Milestones")) << ViewText();
    ASSERT_TRUE(UntilShown("EventMilestones"));
    EXPECT_TRUE(animator->IsInState(EventHeaderAnimation::SLIDE_UP));
    // The close button is addressed under EventMilestonePopup, while the screen itself is known as
    // EventMilestones.
    ASSERT_TRUE(Tap("EventMilestonePopup/Close")) << ViewText();
    ASSERT_TRUE(FramesUntil([] { return !ScreenShown("EventMilestones"); }));
    EXPECT_TRUE(animator->IsInState(EventHeaderAnimation::SLIDE_DOWN));
}

// The global menu opens the events list and closes under it, so their pushes and pops interleave; once
// both are gone the header is back in view.
TEST_F(EventHeaderTest, TheHeaderComesBackAfterTheGlobalMenuOpenedTheEventsListAndBothClosed)
{
    auto* animation = Engine::FindObjectOfType<EventHeaderAnimation>(true);
    ASSERT_NE(animation, nullptr);
    auto* animator = animation->GetGameObject()->GetComponent<UIAnimator>();
    ASSERT_NE(animator, nullptr);
    Enter("ev_earn");
    ASSERT_TRUE(TapRegistered("HUD/Hamburger")) << ViewText();
    RunFrames(20);
    ASSERT_TRUE(TapRegistered("HUD/Menu/Reel")) << ViewText();
    ASSERT_TRUE(UntilShown("GlobalMenu")) << ViewText();
    RunFrames(20);
    ASSERT_TRUE(TapRegistered("GlobalMenu/Events")) << ViewText();
    ASSERT_TRUE(UntilShown("EventsList")) << ViewText();
    // Gives the menu's closing and the list's opening time to settle before the state is read.
    RunFrames(60);
    EXPECT_TRUE(animator->IsInState(EventHeaderAnimation::SLIDE_UP)) << "the list hides the buttons";
    ASSERT_TRUE(TapRegistered("EventsList/Close")) << ViewText();
    ASSERT_TRUE(FramesUntil([] { return !ScreenShown("EventsList") && !ScreenShown("GlobalMenu"); }));
    RunFrames(30);
    EXPECT_TRUE(animator->IsInState(EventHeaderAnimation::SLIDE_DOWN));
    // The animator state alone does not prove that the header can be seen, so a text inside it is
    // checked as well.
    EXPECT_TRUE(Marquee::Player::TapDriver::Shown("EventHeader/Content/ProgressText")) << ViewText();
}

TEST_F(EventHeaderTest, AClaimThatSendsNothingDoesNotStopLaterClaims)
{
    // Milestone 0 is a manager of no map: its claim sends nothing and presents nothing.
    Enter("ev_skip");
    // 150 reaches both milestones. The one that sends nothing still counts as reached below,
    // though the script never saw a claim for it.
    Earn("ev_skip", 150);
    EXPECT_EQ(ClaimedIndices(), std::vector<std::string>{"1"}) << "the header went on at once";
    ASSERT_TRUE(TapThroughRewards());
    RunFrames(3);
    EXPECT_EQ(Header()->NumMilestonesReached(), 2);
    EXPECT_TRUE(Header()->ProgressDisabled()) << "every milestone is accounted for";
}

TEST_F(EventHeaderTest, NoMilestonesKeepAnEmptyBarAndEqualThresholdsCountAsReached)
{
    Enter("ev_none");
    Earn("ev_none", 500);
    RunFrames(2);
    // With no milestones there are no slots to divide the bar into, so the fill has to stay at 0
    // whatever was earned.
    EXPECT_DOUBLE_EQ(Fill(), 0.0);
    EXPECT_TRUE(ClaimedIndices().empty());
    EXPECT_FALSE(Shown("EventHeader/Content/Progress/Fill/End"));

    Enter("ev_equal");
    Earn("ev_equal", 100);
    EXPECT_EQ(ClaimedIndices(), std::vector<std::string>{"0"});
    ASSERT_TRUE(TapThroughRewards());
    // The second threshold equals the first, so after the first claim nothing is left to earn for
    // it. It must still wait for the first presentation to close.
    ASSERT_TRUE(FramesUntil([this] { return ClaimedIndices().size() == 2; })) << "a delta of 0 is reached";
    ASSERT_TRUE(TapThroughRewards());
    RunFrames(3);
    EXPECT_EQ(ClaimedIndices().size(), 2u) << "the third threshold is not reached";
    // Equal thresholds leave a span of zero length between them. The two range checks also catch a
    // division by it, as a NaN fails both comparisons.
    EXPECT_GE(Fill(), 0.0);
    EXPECT_LE(Fill(), 1.0);
}

TEST_F(EventHeaderTest, FewerMilestonesThanTheCountUseTheShorterListWithAWarning)
{
    Enter("ev_earn");
    // The document lists two of the four milestones the schedule's cache counts.
    RunCommand("team['Events']['Registered']['ev_earn']['milestones'] = "
               "team['Events']['Registered']['ev_earn']['milestones'][:2]");
    // Emptied so that a warning found below can only come from the refresh that follows.
    m_Log.clear();
    EventManager::Raise(GameEvents::EventsDataRefreshed());
    RunFrames(2);
    EXPECT_EQ(Header()->TotalMilestoneCount(), 4);
    EXPECT_TRUE(std::any_of(m_Log.begin(), m_Log.end(), [](const std::string& line)
                            { return line.find("uses the shorter list") != std::string::npos; }));
    Earn("ev_earn", 150);
    EXPECT_EQ(ClaimedIndices(), std::vector<std::string>{"0"});
    ASSERT_TRUE(TapThroughRewards());
    ASSERT_TRUE(FramesUntil([this] { return ClaimedIndices().size() == 2 || RewardLayerEmpty(); }));
    // Far past every threshold, so from here on only the length of the list can limit the claims.
    Earn("ev_earn", 5000);
    ASSERT_TRUE(FramesUntil([this] { return ClaimedIndices().size() == 2; })) << "the second of the list";
    ASSERT_TRUE(TapThroughRewards());
    ASSERT_TRUE(FramesUntil([] { return RewardLayerEmpty(); }));
    Earn("ev_earn", 6000);
    RunFrames(3);
    EXPECT_EQ(ClaimedIndices().size(), 2u) << "nothing past the list";
    // Full after the two listed milestones although the total count still says 4, so the bar goes
    // by the shorter list.
    EXPECT_DOUBLE_EQ(Fill(), 1.0);
}

TEST_F(EventHeaderTest, ThresholdsPastThirtyTwoBitsKeepTheirValue)
{
    Enter("ev_big");
    // One below the threshold of 3,000,000,000, which is itself above the signed 32-bit limit of
    // 2,147,483,647. The 6,000,000,000 used next does not fit an unsigned 32-bit value either.
    Earn("ev_big", 2'999'999'999);
    EXPECT_TRUE(ClaimedIndices().empty());
    EXPECT_EQ(Header()->NextMilestoneAmount(), 3'000'000'000);
    Earn("ev_big", 6'000'000'000);
    EXPECT_EQ(ClaimedIndices(), std::vector<std::string>{"0"});
    ASSERT_TRUE(TapThroughRewards());
    RunFrames(2);
    EXPECT_EQ(Header()->NextMilestoneAmount(), 9'000'000'000);
    // Half way between the thresholds: the second slot's centre less a quarter slot.
    EXPECT_NEAR(Fill(), 0.25 + 0.5 * 0.5, 1e-9);
}

TEST_F(EventHeaderTest, CustomerRecordsUnderAPopupWaitOnceAndRecomputeWhenItCloses)
{
    Enter("ev_lb");
    ASSERT_NE(OpenScreen("GlobalMenu"), nullptr);
    ASSERT_TRUE(UntilShown("GlobalMenu"));
    SetSaveState("ev_lb", "CustomersServed", 11);
    MapsTuning::CurrentMap()->SetCustomersServed(11);
    for (int i = 0; i < 5; ++i)
        EventManager::Raise(GameEvents::CustomersServedUpdatedEvent());
    RunFrames(3);
    EXPECT_TRUE(Header()->IsWaitingForPopups());
    EXPECT_TRUE(ClaimedIndices().empty()) << "the popup layer is busy";
    // Closed through the screen manager instead of a tap. The active screen is there because the
    // test has just waited for the menu to be shown.
    ScreenManager::Instance()->Popups()->ActiveScreen()->Close();
    // The unlocked leaderboard also opens on the popup layer once the menu has gone.
    ASSERT_TRUE(FramesUntil([] { return !ScreenShown("GlobalMenu"); }));
    ASSERT_TRUE(FramesUntil([this] { return !ClaimedIndices().empty(); }, 120));
    EXPECT_FALSE(Header()->IsWaitingForPopups());
    // Five records arrived while the menu was open, but the wait is taken up once and ends in one
    // claim.
    EXPECT_EQ(ClaimedIndices(), std::vector<std::string>{"0"});
}
} // namespace
