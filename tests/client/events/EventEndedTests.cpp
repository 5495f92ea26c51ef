// The end of a live event: the end popup opened by the map loader's record, its claim tapped through the
// reward-opening screen, and the script's completion and leaderboard clean-up rules, on the game-screen
// fixture with the catalog of EventMilestonesMap and a schedule of two events ending at T0 + 1000: one
// without a board and one with a board and a reward tier that every place of its small board reaches.

#include "support/GameScreenWorld.h"

#include "events/EventEndedDisplay.h"
#include "events/EventPlaceText.h"
#include "events/EventsManager.h"

#include "boot/GameManager.h"
#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "core/GameEvents/LiveEventEvents.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Plugin.h"
#include "qsdkplugin/TestControl.h"
#include "support/NativeAnalytics.h"
#include "tuning/MapsTuning.h"
#include "tuning/detail/Documents.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"

#include "Engine/GameObject.h"
#include "Engine/Resources.h"

#include <nlohmann/json.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using ::testing::ElementsAre;

namespace
{
namespace fs = std::filesystem;

constexpr std::int64_t T0 = 1'700'000'000;

const char* const SCHEDULE = R"({
  "LeaderboardBots": {"Count": 4, "ScorePerSecond": [0.001, 0.002]},
  "Events": {
    "ev_end": {"coming_soon": 1699999900, "start": 1699999990, "end": 1700001000, "type": "Weekend",
               "threshold_type": "TotalEarnings", "leaderboard_id": "", "tuning": "Map_StationTest",
               "title": "EVENT_REWARD",
               "milestones": [{"threshold": 100, "reward_items": ["t_gold"]},
                              {"threshold": 200, "reward_items": ["t_gems"]},
                              {"threshold": 300, "reward_items": ["t_gold"]}]},
    "ev_lb": {"coming_soon": 1699999900, "start": 1699999990, "end": 1700001000, "type": "MidWeek",
              "threshold_type": "CustomersServed", "leaderboard_id": "lb_end", "tuning": "Map_StationTest",
              "title": "EVENT_REWARD",
              "leaderboard_rewards": [[1, 10, ["t_mgr"]], [11, 20, ["t_gems"]], "not a tier"],
              "milestones": [{"threshold": 10, "reward_items": ["t_gold"]},
                             {"threshold": 20, "reward_items": ["t_gems"]},
                             {"threshold": 30, "reward_items": ["t_gems"]}]}
  }
})";

class EventEndedTest : public ParkTest::GameScreenWorld
{
protected:
    Options GetOptions() const override
    {
        Options options = GameScreenWorld::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/events/EventMilestonesMap");
        options.m_StartTime = T0;
        return options;
    }
    void SetUp() override
    {
        EventsManager::ResetForTests();
        EventEndedDisplay::ResetForTests();
        GameScreenWorld::SetUp();
        if (HasFatalFailure())
            return;
        const fs::path file = fs::path(PackageFolder()) / "tuning" / "live_events.json";
        fs::remove(file);
        std::ofstream(file) << SCHEDULE;
        Call("RetrieveTuning");
        Call("RetrieveViews");
        Script().Record({"CommandCompleteEvent", "CommandClearExpiredLeaderboards"});
        Bus().Record<GameEvents::GachaPresentationEvent>();
        Bus().Record<GameEvents::LeaderboardRefreshed>();
    }
    void TearDown() override
    {
        EventsManager::ResetForTests();
        EventEndedDisplay::ResetForTests();
        GameScreenWorld::TearDown();
    }
    // Joins the event with that progress counter, then lets it end.
    void JoinAndEnd(const std::string& key, const std::string& counter, std::int64_t progress)
    {
        Call("CommandSetCurrentEvent", {key});
        RunCommand("team['" + key + "']['SaveState']['" + counter + "'] = " + std::to_string(progress));
        MoveServerTime(1200);
        MapsTuning::SetCurrentMap();
        EventsManager::Initialize();
    }
    EventEndedDisplay* Display()
    {
        auto* id = Engine::Resources::Load<ScreenIDObject>("ui/ids/EventEndedDisplay");
        return id != nullptr ? dynamic_cast<EventEndedDisplay*>(id->Reference()) : nullptr;
    }
    // Raises the map loader's record; the close callback counts into closes.
    void ShowEnded(const std::string& key, int* closes)
    {
        EventManager::Raise(GameEvents::ShowEventEndedPresentation(key, [closes] { ++*closes; }));
        ASSERT_TRUE(UntilShown("EventEndedDisplay")) << ViewText();
    }
    bool UntilGone()
    {
        return FramesUntil([&] { return Display() == nullptr || (!Display()->IsPushed() && !Display()->IsTransitioning()); },
                           600);
    }
    std::size_t Completions() { return Script().Calls("CommandCompleteEvent").size(); }
    static QSDK::JSONNode EventsDoc() { return TuningDetail::TeamDoc().Get("Events"); }
    static bool Completed(const std::string& key)
    {
        const QSDK::JSONNode done = EventsDoc().Get("Completed");
        for (std::int64_t i = 0; done.IsArray() && i < done.GetChildCount(); ++i)
            if (done.Get(i).GetString() == key)
                return true;
        return false;
    }
    std::vector<std::string> Presented()
    {
        std::vector<std::string> ids;
        for (const auto& e : Bus().Records<GameEvents::GachaPresentationEvent>())
            ids.insert(ids.end(), e.m_rewardsList.begin(), e.m_rewardsList.end());
        return ids;
    }
};

TEST_F(EventEndedTest, AnEventWithoutBoardCompletesAtPushOnceAndItsClaimPresentsTheUnclaimedRewardsThenCloses)
{
    JoinAndEnd("ev_end", "TotalEarnings", 250);
    // Milestone 0 was claimed during the event: only milestone 1 is still owed; milestone 2 was not reached.
    RunCommand("team['Events'].setdefault('Claimed', {})['ev_end'] = [0]");
    const std::int64_t gemsBefore = TuningDetail::TeamDoc().Get({"Currencies", "Premium"}).ConvertToLong();
    MarqueeTest::NativeAnalytics::Reset();
    int closes = 0;
    ShowEnded("ev_end", &closes);
    EXPECT_EQ(Completions(), 1u);
    EXPECT_TRUE(Completed("ev_end"));
    EXPECT_FALSE(Call("CanDisplayEventExpired", {std::string("ev_end")}).GetBool());
    EXPECT_EQ(TuningDetail::TeamDoc().Get({"Currencies", "Premium"}).ConvertToLong(), gemsBefore + 5);
    EXPECT_FALSE(Shown("EventEndedDisplay/LoadingMask"));
    EXPECT_EQ(TextAt("EventEndedDisplay/Name"), LocalizationManager::Get("EVENT_REWARD"));
    // No board: the threshold subtitle instead of a place, and no ranking report.
    EXPECT_EQ(TextAt("EventEndedDisplay/Rank"), LocalizationManager::Get("TotalEarnings_Event_SubTitle"));
    EXPECT_TRUE(MarqueeTest::NativeAnalytics::RecordedEvents("ClaimEventLeaderboardReward").empty());
    EXPECT_EQ(TextAt("EventEndedDisplay/Claim/Label"), LocalizationManager::Get("CLAIM_ALL"));

    // Later completions and refreshes re-read the schedule only.
    EventManager::Raise(GameEvents::PostBulkCommandCompleted());
    EventManager::Raise(GameEvents::EventsDataRefreshed());
    RunFrames(3);
    EXPECT_EQ(Completions(), 1u);

    ASSERT_TRUE(Tap("EventEndedDisplay/Claim")) << ViewText();
    EXPECT_THAT(Presented(), ElementsAre("t_gems"));
    ASSERT_TRUE(TapThroughRewards());
    ASSERT_TRUE(UntilGone()) << ViewText();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(Completions(), 1u);
}

TEST_F(EventEndedTest, ABoardEventCompletesOnlyOnItsOwnPostAndPresentsMilestoneThenBoardRewards)
{
    JoinAndEnd("ev_lb", "CustomersServed", 25);
    MarqueeTest::NativeAnalytics::Reset();
    int closes = 0;
    // The network holds the popup's post back until the other post's completion has arrived.
    QSDK::Plugin::StrataBulkCommandQueue_SetNetworkPaused(true);
    ShowEnded("ev_lb", &closes);
    // Waiting under the mask: another post's completion does not complete the event.
    EXPECT_TRUE(Shown("EventEndedDisplay/LoadingMask"));
    EventManager::Raise(GameEvents::PostBulkCommandCompleted());
    RunFrames(3);
    EXPECT_EQ(Completions(), 0u);
    EXPECT_FALSE(Display()->Initialized());
    // Its own "EventEnd" post comes back with the SDK's next frames.
    QSDK::Plugin::StrataBulkCommandQueue_SetNetworkPaused(false);
    ASSERT_TRUE(FramesUntil([&] { return Completions() == 1; }, 120)) << ViewText();
    EXPECT_FALSE(Shown("EventEndedDisplay/LoadingMask"));
    EXPECT_TRUE(Completed("ev_lb"));

    // The answer's place is the player's final place; 25 customers beat every bot of this board.
    const QSDK::JSONNode done = Call("GetCompletedEventsForDisplay").GetJSONNode();
    ASSERT_TRUE(done.Get({"ev_lb", "leaderboard_rank"}).IsNumber());
    const std::int64_t rank = done.Get({"ev_lb", "leaderboard_rank"}).GetLong();
    EXPECT_EQ(rank, 0);
    EXPECT_EQ(TextAt("EventEndedDisplay/Rank"), EventPlaceText::Text(rank));
    const auto reports = MarqueeTest::NativeAnalytics::RecordedEvents("ClaimEventLeaderboardReward");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].Parameter("leaderboard_position"), "0");

    // Two unclaimed milestones, then the tier's manager, which is on this map: its manager ids.
    ASSERT_TRUE(Tap("EventEndedDisplay/Claim")) << ViewText();
    EXPECT_THAT(Presented(), ElementsAre("t_gold", "t_gems", "mgr_ava"));
    EXPECT_EQ(Bus().Records<GameEvents::GachaPresentationEvent>().size(), 1u);
    ASSERT_TRUE(TapThroughRewards());
    ASSERT_TRUE(UntilGone()) << ViewText();
    EXPECT_EQ(closes, 1);

    // Completed boards are dropped: a fetch of one comes back without entries.
    Call("CommandClearExpiredLeaderboards");
    Call("FetchLeaderboard", {std::string("lb_end")});
    ASSERT_TRUE(FramesUntil([&] { return !Bus().Records<GameEvents::LeaderboardRefreshed>().empty(); }, 60));
    const auto& board = Bus().Records<GameEvents::LeaderboardRefreshed>().back();
    EXPECT_TRUE(board.Success);
    EXPECT_EQ(board.Entries.GetChildCount(), 0);
}

TEST_F(EventEndedTest, AFailedPostOfABoardEventKeepsTheMaskAndCompletesNothing)
{
    JoinAndEnd("ev_lb", "CustomersServed", 25);
    int closes = 0;
    QSDKTest_FailNextRequest("ServerDown");
    ShowEnded("ev_lb", &closes);
    RunFrames(30);
    EXPECT_EQ(Completions(), 0u);
    EXPECT_FALSE(Completed("ev_lb"));
    EXPECT_FALSE(Display()->Initialized());
    EXPECT_TRUE(Display()->GetGameObject()->GetActiveInHierarchy());
    EXPECT_TRUE(Shown("EventEndedDisplay/LoadingMask"));
    EXPECT_EQ(closes, 0);
}

TEST_F(EventEndedTest, AManagerNotOnTheMapIsPresentedByItsCatalogId)
{
    const fs::path file = fs::path(PackageFolder()) / "tuning" / "live_events.json";
    nlohmann::json schedule = nlohmann::json::parse(SCHEDULE);
    schedule["Events"]["ev_end"]["milestones"][0]["reward_items"] = {"t_mgr"};
    fs::remove(file);
    std::ofstream(file) << schedule.dump();
    Call("RetrieveTuning");
    Call("RetrieveViews");
    JoinAndEnd("ev_end", "TotalEarnings", 250);
    int closes = 0;
    ShowEnded("ev_end", &closes);
    ASSERT_TRUE(Completed("ev_end"));
    // The claim is made where no map record holds the manager.
    const std::shared_ptr<MapsTuning::Map> map = MapsTuning::CurrentMap();
    MapsTuning::CurrentMap(nullptr);
    ASSERT_TRUE(Tap("EventEndedDisplay/Claim")) << ViewText();
    MapsTuning::CurrentMap(map);
    EXPECT_THAT(Presented(), ElementsAre("t_mgr", "t_gems"));
}

TEST_F(EventEndedTest, ARefusedCompletionShowsTheTitleAndCloseAndARecordWhileShowingIsIgnored)
{
    // Joined but not ended: the script refuses the completion and nothing is granted.
    Call("CommandSetCurrentEvent", {std::string("ev_end")});
    RunCommand("team['ev_end']['SaveState']['TotalEarnings'] = 250");
    MapsTuning::SetCurrentMap();
    EventsManager::Initialize();
    int closes = 0;
    ShowEnded("ev_end", &closes);
    EXPECT_EQ(Completions(), 1u);
    EXPECT_FALSE(Completed("ev_end"));
    EXPECT_EQ(TextAt("EventEndedDisplay/Name"), LocalizationManager::Get("EVENT_REWARD"));
    EXPECT_EQ(TextAt("EventEndedDisplay/Claim/Label"), LocalizationManager::Get("CLOSE_LABEL"));

    int otherCloses = 0;
    EventManager::Raise(GameEvents::ShowEventEndedPresentation("ev_lb", [&otherCloses] { ++otherCloses; }));
    RunFrames(3);
    EXPECT_EQ(Display()->EventKey(), "ev_end");

    ASSERT_TRUE(Tap("EventEndedDisplay/Claim")) << ViewText();
    ASSERT_TRUE(UntilGone()) << ViewText();
    EXPECT_TRUE(Presented().empty());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(otherCloses, 0);

    // The same event again in this session: the command is not sent a second time.
    MoveServerTime(1200);
    ShowEnded("ev_end", &closes);
    EXPECT_EQ(Completions(), 1u);
}

TEST_F(EventEndedTest, TheCompletionRuleRefusesWhatIsNotJoinedNotEndedOrAlreadyCompleted)
{
    EXPECT_EQ(Call("CommandCompleteEvent", {std::string("ev_end")}).GetJSONNode(), nullptr) << "not joined";
    Call("CommandSetCurrentEvent", {std::string("ev_end")});
    EXPECT_EQ(Call("CommandCompleteEvent", {std::string("ev_end")}).GetJSONNode(), nullptr) << "not ended";
    RunCommand("team['ev_end']['SaveState']['TotalEarnings'] = 350");
    MoveServerTime(1200);
    const QSDK::JSONNode answer = Call("CommandCompleteEvent", {std::string("ev_end")}).GetJSONNode();
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer.Get("leaderboard_rank").GetLong(), -1);
    EXPECT_EQ(answer.Get("total_earnings").GetLong(), 350);
    EXPECT_EQ(answer.Get("unclaimed_milestone_rewards").WriteJson(false), R"(["t_gold","t_gems","t_gold"])");
    EXPECT_EQ(answer.Get("leaderboard_rewards").GetChildCount(), 0);
    const std::string before = TuningDetail::TeamDoc().WriteJson(false);
    EXPECT_EQ(Call("CommandCompleteEvent", {std::string("ev_end")}).GetJSONNode(), nullptr) << "completed";
    EXPECT_EQ(TuningDetail::TeamDoc().WriteJson(false), before);
}
} // namespace
