// Milestones, claims, the join offer and the leaderboard rank of the events manager, through the real
// scripts on the game-screen fixture with the schedule EventMilestones.json (absolute times around the
// fixture's start second) and the catalog items and boxes of the overlay EventMilestonesMap.

#include "support/GameScreenWorld.h"

#include "events/EventRewardInfoType.h"
#include "events/EventsManager.h"

#include "boot/GameManager.h"

#include "core/GameEvents/CollectibleEvents.h"
#include "core/GameEvents/LiveEventEvents.h"
#include "core/GameEvents/SimulationEvents.h"
#include "core/ServerTime.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Plugin.h"
#include "tuning/MapsTuning.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Engine/Debug.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
namespace fs = std::filesystem;

constexpr std::int64_t T0 = 1'700'000'000;

class EventMilestonesTest : public ParkTest::GameScreenWorld
{
protected:
    Options GetOptions() const override
    {
        Options options = GameScreenWorld::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) +
                                     "/tests/client/events/EventScheduleMap");
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) +
                                     "/tests/client/events/EventMilestonesMap");
        options.m_StartTime = T0;
        return options;
    }
    void SetUp() override
    {
        EventsManager::ResetForTests();
        GameScreenWorld::SetUp();
        const fs::path file = fs::path(PackageFolder()) / "tuning" / "live_events.json";
        fs::remove(file);
        fs::copy_file(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/events/EventMilestones.json", file);
        Call("RetrieveTuning");
        Call("RetrieveViews");
        Bus().Record<GameEvents::GachaPurchasedEvent>();
        Bus().Record<GameEvents::GachaPresentationEvent>();
        Bus().Record<GameEvents::EventRewardInfoEvent>();
        Bus().Record<GameEvents::EventLeaderboardUnlockedEvent>();
        Bus().Record<GameEvents::LeaderboardRankUpdated>();
        Bus().Record<GameEvents::ShowEventStartedPresentation>();
        Bus().Record<GameEvents::PostOfflineEarnings>();
    }
    void TearDown() override
    {
        EventsManager::ResetForTests();
        GameScreenWorld::TearDown();
    }
    // Joins the event (the player enters its map) and makes its map the client's current map.
    void Enter(const std::string& key)
    {
        Call("CommandSetCurrentEvent", {key});
        MapsTuning::SetCurrentMap();
        EventsManager::Initialize();
        ASSERT_TRUE(EventsManager::IsInSpecificEvent(key));
    }
    void SetSaveState(const std::string& key, const std::string& counter, std::int64_t value)
    {
        RunCommand("team['" + key + "']['SaveState']['" + counter + "'] = " + std::to_string(value));
    }
    // Whether the claim was sent (and granted).
    bool Claim(const std::string& key, int index, bool completed = true)
    {
        const QSDK::JSONNode rewards =
            Call("GetEventMilestoneRewards", {key, static_cast<std::int64_t>(index)}).GetJSONNode();
        const std::string item = rewards.GetChildCount() > 0 ? rewards.Get(0).GetString() : "";
        const std::string type = Call("GetCatalogItemTypeForTest", {item}).GetString();
        return EventsManager::ClaimMilestoneReward(key, item, type, index, completed,
                                                   EventsManager::GetEventThresholdType(key), nullptr);
    }
    static std::vector<std::string> Texts(const QSDK::JSONNode& node)
    {
        std::vector<std::string> texts;
        for (int i = 0; node != nullptr && node.IsArray() && i < node.GetChildCount(); ++i)
            texts.push_back(node.Get(i).GetString());
        return texts;
    }
    static void DefineItemTypeQuery()
    {
        RunScript("@qsdk.function\n"
                  "def GetCatalogItemTypeForTest(item_id):\n"
                  "    from features import store\n"
                  "    return store.item_type(item_id) or ''\n");
    }
};

TEST_F(EventMilestonesTest, ProgressByThresholdTypeDrivesTheMilestoneAnswers)
{
    Enter("ev_main");
    EXPECT_EQ(EventsManager::GetTotalEarnings("ev_main"), 0);
    EXPECT_EQ(EventsManager::GetNextMilestoneAmount("ev_main"), 100);
    EXPECT_EQ(EventsManager::GetLastMilestoneAmount("ev_main"), 0);
    EXPECT_EQ(EventsManager::GetFinalMilestoneAmount("ev_main"), 650);
    // Earnings come from the event map's station transactions.
    Call("CommandStationTransaction", {"TestStand", std::int64_t{0}, false, false, std::int64_t{1}});
    const std::int64_t perService = EventsManager::GetTotalEarnings("ev_main");
    ASSERT_GT(perService, 0);
    SetSaveState("ev_main", "TotalEarnings", 250);
    EXPECT_EQ(EventsManager::GetNumMilestonesReached("ev_main"), 2);
    EXPECT_EQ(EventsManager::GetNextMilestoneAmount("ev_main"), 300);
    EXPECT_EQ(EventsManager::GetLastMilestoneAmount("ev_main"), 200);
    EXPECT_TRUE(Call("IsMilestoneReached", {"ev_main", std::int64_t{1}}).GetBool());
    EXPECT_FALSE(Call("IsMilestoneReached", {"ev_main", std::int64_t{2}}).GetBool());
    EXPECT_FALSE(EventsManager::AreAllMilestonesComplete("ev_main"));
    SetSaveState("ev_main", "TotalEarnings", 650);
    EXPECT_TRUE(EventsManager::AreAllMilestonesComplete("ev_main"));

    // Other threshold types count their own figures; an event not joined has no progress.
    Enter("ev_lb");
    SetSaveState("ev_lb", "CustomersServed", 15);
    SetSaveState("ev_lb", "TotalEarnings", 99999);
    EXPECT_EQ(EventsManager::GetTotalEarnings("ev_lb"), 15);
    EXPECT_EQ(EventsManager::GetNumMilestonesReached("ev_lb"), 1);
    EXPECT_EQ(EventsManager::GetTotalEarnings("ev_two"), 0);
    // A key the cache does not hold counts as complete while nothing is reached.
    EXPECT_TRUE(EventsManager::AreAllMilestonesComplete("nope"));
}

TEST_F(EventMilestonesTest, StationsOwnedProgressFollowsAPurchase)
{
    Enter("ev_two");
    const std::int64_t owned = EventsManager::GetTotalEarnings("ev_two");
    RunCommand("team['Currencies']['Regular'] = 10**9");
    Call("CommandPurchaseStation", {"TestStand"});
    EXPECT_EQ(EventsManager::GetTotalEarnings("ev_two"), owned + 1);
}

// Each row claims one reached milestone of ev_main: the claim command, the presentation record and
// what it carries.
TEST_F(EventMilestonesTest, AClaimPresentsItsRewardByItemType)
{
    DefineItemTypeQuery();
    Enter("ev_main");
    SetSaveState("ev_main", "TotalEarnings", 10000);
    struct Case
    {
        int index;
        bool sent;
        std::size_t purchased, presented, info;
        std::vector<std::string> presentedIds;
    };
    const Case cases[] = {
        {0, true, 0, 1, 0, {"t_gold"}},  // Currency: the item itself
        {1, true, 1, 0, 0, {}},          // Gacha: the box's draws
        {2, true, 0, 0, 1, {}},          // Boost: the reward info popup only
        {3, true, 0, 1, 0, {"mgr_ava"}}, // Manager of this map: the catalog item's list
        {4, false, 0, 0, 0, {}},         // Manager of no map: not claimed
        {5, false, 0, 0, 0, {}},         // Inventory: no presentation, no claim
        {6, true, 0, 1, 0, {"t_poster"}}, // Collectible: the item itself
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.index);
        Script().Record({"CommandClaimEventMilestone"});
        Bus().Clear();
        EXPECT_EQ(Claim("ev_main", c.index), c.sent) << "the answer says whether a claim was sent";
        EXPECT_EQ(Script().Calls("CommandClaimEventMilestone").size(), c.sent ? 1u : 0u);
        EXPECT_EQ(Call("IsMilestoneClaimed", {"ev_main", static_cast<std::int64_t>(c.index)}).GetBool(),
                  c.sent);
        EXPECT_EQ(Bus().Count<GameEvents::GachaPurchasedEvent>(), c.purchased);
        EXPECT_EQ(Bus().Count<GameEvents::GachaPresentationEvent>(), c.presented);
        EXPECT_EQ(Bus().Count<GameEvents::EventRewardInfoEvent>(), c.info);
        if (c.presented == 1)
        {
            EXPECT_EQ(Bus().Records<GameEvents::GachaPresentationEvent>()[0].m_rewardsList, c.presentedIds);
        }
        if (c.purchased == 1)
        {
            const auto& box = Bus().Records<GameEvents::GachaPurchasedEvent>()[0];
            EXPECT_EQ(box.m_GachaID, "t_box");
            EXPECT_TRUE(box.m_hasDelay);
            // The presented draws are the ones the script kept.
            EXPECT_EQ(Texts(box.m_rewardData), Texts(Call("GetGachaRewards").GetJSONNode()));
            EXPECT_EQ(Texts(box.m_rewardData).size(), 3u);
        }
        if (c.info == 1)
        {
            const auto& info = Bus().Records<GameEvents::EventRewardInfoEvent>()[0];
            EXPECT_EQ(info.m_RewardID, "earnings_2x");
            EXPECT_EQ(info.m_Threshold, 0);
            EXPECT_EQ(info.m_RewardInfoType, EventRewardInfoType::Milestone_Achieved);
            EXPECT_EQ(info.m_thresholdType, "TotalEarnings");
        }
        Script().Clear();
    }
    // Not a leaderboard event: index 0 opened nothing.
    EXPECT_EQ(Bus().Count<GameEvents::EventLeaderboardUnlockedEvent>(), 0u);
    // The collectible is the team's, one copy of it.
    EXPECT_EQ(Call("GetCollectibleItemLevel", {"t_poster"}).GetLong(), 1);
}

// A collectible milestone keeps the collectible in the team document and answers its record for the
// milestone report: [category, level, level completed, copies gained].
TEST_F(EventMilestonesTest, ACollectibleMilestoneAddsACopyToTheTeamAndAnswersItsData)
{
    Enter("ev_main");
    SetSaveState("ev_main", "TotalEarnings", 10000);
    RunCommand("team.setdefault('Collectibles', {})['t_poster'] = "
               "{'level': 2}");
    const QSDK::JSONNode answer = Call("CommandClaimEventMilestone", {"ev_main", std::int64_t{6}}).GetJSONNode();
    ASSERT_NE(answer, nullptr);
    const QSDK::JSONNode data = answer.Get({"CollectibleData", "t_poster"});
    ASSERT_EQ(data.GetChildCount(), 4);
    EXPECT_EQ(data.Get(std::int64_t{1}).GetLong(), 3);
    EXPECT_EQ(data.Get(std::int64_t{2}).GetLong(), 3);
    EXPECT_EQ(data.Get(std::int64_t{3}).GetLong(), 1);
    EXPECT_EQ(Call("GetCollectibleItemLevel", {"t_poster"}).GetLong(), 3);
    // A second claim is refused and adds nothing.
    EXPECT_FALSE(Call("CommandClaimEventMilestone", {"ev_main", std::int64_t{6}}).GetJSONNode() != nullptr);
    EXPECT_EQ(Call("GetCollectibleItemLevel", {"t_poster"}).GetLong(), 3);
}

TEST_F(EventMilestonesTest, AClaimIsSentOnceAndOnlyForACompletedReachedMilestone)
{
    DefineItemTypeQuery();
    Enter("ev_main");
    SetSaveState("ev_main", "TotalEarnings", 250);
    const double before = Call("get_currency_by_type", {"Regular"}).GetDouble();
    Script().Record({"CommandClaimEventMilestone"});
    EXPECT_FALSE(Claim("ev_main", 0, false)); // not completed: nothing
    EXPECT_THAT(Script().Calls("CommandClaimEventMilestone"), IsEmpty());
    EXPECT_TRUE(Claim("ev_main", 0));
    EXPECT_FALSE(Claim("ev_main", 0)); // already claimed: the client asks and sends nothing
    EXPECT_EQ(Script().Calls("CommandClaimEventMilestone").size(), 1u);
    EXPECT_EQ(Bus().Count<GameEvents::GachaPresentationEvent>(), 1u);
    EXPECT_DOUBLE_EQ(Call("get_currency_by_type", {"Regular"}).GetDouble(), before + 50);

    // The script refuses a second claim of milestone 0 and one not reached, and changes nothing.
    EXPECT_FALSE(Call("CommandClaimEventMilestone", {"ev_main", std::int64_t{0}}).GetJSONNode() != nullptr);
    EXPECT_FALSE(Call("CommandClaimEventMilestone", {"ev_main", std::int64_t{2}}).GetJSONNode() != nullptr);
    EXPECT_DOUBLE_EQ(Call("get_currency_by_type", {"Regular"}).GetDouble(), before + 50);
    EXPECT_FALSE(Call("IsMilestoneClaimed", {"ev_main", std::int64_t{2}}).GetBool());
    // A refused claim reaching the client presents nothing.
    Bus().Clear();
    EXPECT_FALSE(
        EventsManager::ClaimMilestoneReward("ev_main", "t_gold", "Currency", 2, true, "TotalEarnings", nullptr));
    EXPECT_EQ(Bus().Count<GameEvents::GachaPresentationEvent>(), 0u);
}

TEST_F(EventMilestonesTest, TheFirstMilestoneOfALeaderboardEventOpensItsLeaderboard)
{
    DefineItemTypeQuery();
    Enter("ev_lb");
    SetSaveState("ev_lb", "CustomersServed", 20);
    Claim("ev_lb", 1);
    EXPECT_EQ(Bus().Count<GameEvents::EventLeaderboardUnlockedEvent>(), 0u);
    Claim("ev_lb", 0);
    EXPECT_EQ(Bus().Count<GameEvents::EventLeaderboardUnlockedEvent>(), 1u);
    EXPECT_EQ(EventsManager::GetEventLeaderboardId(), "lb_rush");
    EXPECT_EQ(EventsManager::GetEventLeaderboardRewardsData().GetChildCount(), 2);
}

TEST_F(EventMilestonesTest, TheJoinOfferTakesTheEarlierStartedEventThenTheNextWhenRefused)
{
    EventsManager::Initialize();
    Script().Record({"CanDisplayEventStarted", "CommandDisplayEventStarted"});
    // ev_lb starts first but leaderboard events are locked; ev_main starts before ev_two.
    EXPECT_TRUE(EventsManager::ShowEventToJoin());
    EXPECT_TRUE(EventsManager::ShowEventToJoin());
    EXPECT_FALSE(EventsManager::ShowEventToJoin());
    const auto& shown = Bus().Records<GameEvents::ShowEventStartedPresentation>();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].m_eventKey, "ev_main");
    EXPECT_EQ(shown[1].m_eventKey, "ev_two");
    EXPECT_EQ(Bus().Count<GameEvents::PostOfflineEarnings>(), 1u);
    // The second call asked for ev_main first and was refused.
    const auto asked = Script().Calls("CanDisplayEventStarted");
    ASSERT_GE(asked.size(), 3u);
    EXPECT_EQ(asked[1].m_Args[0], "\"ev_main\"");
    EXPECT_EQ(asked[2].m_Args[0], "\"ev_two\"");

    // On an event map the chain goes on without asking the script.
    Enter("ev_main");
    Script().Clear();
    Bus().Clear();
    EXPECT_FALSE(EventsManager::ShowEventToJoin());
    EXPECT_EQ(Bus().Count<GameEvents::PostOfflineEarnings>(), 1u);
    EXPECT_THAT(Script().Calls("CanDisplayEventStarted"), IsEmpty());
}

TEST_F(EventMilestonesTest, TheRankFollowsTheFetchedBoardOneFrameLater)
{
    Enter("ev_lb");
    MoveServerTime(100);
    SetSaveState("ev_lb", "CustomersServed", 1000000);
    Call("FetchLeaderboard", {"lb_rush"});
    EXPECT_EQ(Bus().Count<GameEvents::LeaderboardRankUpdated>(), 0u);
    RunFrames(2);
    ASSERT_EQ(Bus().Count<GameEvents::LeaderboardRankUpdated>(), 1u);
    EXPECT_EQ(Bus().Records<GameEvents::LeaderboardRankUpdated>()[0].m_CurRank, 1);
    EXPECT_EQ(EventsManager::GetLeaderboardRank(), 1);

    // The same place again is raised again.
    Call("FetchLeaderboard", {"lb_rush"});
    RunFrames(2);
    ASSERT_EQ(Bus().Count<GameEvents::LeaderboardRankUpdated>(), 2u);
    EXPECT_EQ(Bus().Records<GameEvents::LeaderboardRankUpdated>()[1].m_PrevRank, 1);

    // The bots pass a player without progress: the last of five places.
    SetSaveState("ev_lb", "CustomersServed", 0);
    Call("FetchLeaderboard", {"lb_rush"});
    RunFrames(2);
    EXPECT_EQ(EventsManager::GetLeaderboardRank(), 5);

    // A failed fetch keeps the rank; a board without the player gives 0 silently.
    RunScript("from features import leaderboard\nleaderboard.NEXT_FETCH = 'fail'\n");
    Call("FetchLeaderboard", {"lb_rush"});
    RunFrames(2);
    EXPECT_EQ(EventsManager::GetLeaderboardRank(), 5);
    RunScript("from features import leaderboard\nleaderboard.NEXT_FETCH = 'empty'\n");
    Call("FetchLeaderboard", {"lb_rush"});
    RunFrames(2);
    EXPECT_EQ(EventsManager::GetLeaderboardRank(), 0);
    EXPECT_EQ(Bus().Count<GameEvents::LeaderboardRankUpdated>(), 3u);
}

TEST_F(EventMilestonesTest, BadLeaderboardEntriesAreSkippedNeverReadAsFirstPlace)
{
    Enter("ev_lb");
    const std::string me = GameManager::Instance()->TeamID();
    ASSERT_FALSE(me.empty());
    int warnings = 0;
    const Engine::Debug::ListenerID listener = Engine::Debug::AddLogListener(
        [&warnings](const std::string& text, const std::string&, Engine::LogType)
        { warnings += text.find("leaderboard entries") != std::string::npos ? 1 : 0; });
    // Not an object, the player without a rank (it would read as the first place), another without an
    // id; then the player's real entry at place 3.
    const QSDK::JSONNode entries =
        QSDK::JSONNode::ParseJSON(R"([5, {"id": ")" + me +
                                  R"(", "user_data": {"name": "me", "score": 9}},)"
                                  R"( {"rank": 0, "user_data": {"name": "x", "score": 99}},)"
                                  R"( {"rank": 1, "id": "bot", "user_data": {"name": "b", "score": 50}},)"
                                  R"( {"rank": 2, "id": ")" +
                                  me + R"(", "user_data": {"name": "me", "score": 9}}])");
    EventsManager::SetCurrentLeaderboardRank(entries);
    Engine::Debug::RemoveLogListener(listener);
    EXPECT_EQ(EventsManager::GetLeaderboardRank(), 3);
    ASSERT_EQ(Bus().Count<GameEvents::LeaderboardRankUpdated>(), 1u);
    EXPECT_EQ(Bus().Records<GameEvents::LeaderboardRankUpdated>()[0].m_CurRank, 3);
    EXPECT_EQ(warnings, 1);

    // Off a leaderboard event the rank is 0 and nothing is raised; no tiers are read off an event map.
    Call("CommandSetCurrentMap", {"Map_StationTest"});
    EXPECT_EQ(EventsManager::GetEventLeaderboardRewardsData(), nullptr);
    EXPECT_EQ(EventsManager::GetEventLeaderboardRewardsData("ev_lb").GetChildCount(), 2);
    Bus().Clear();
    EventsManager::SetCurrentLeaderboardRank(entries);
    EXPECT_EQ(EventsManager::GetLeaderboardRank(), 0);
    EXPECT_EQ(Bus().Count<GameEvents::LeaderboardRankUpdated>(), 0u);
}

// The roll: one seed draws the same ids; the draws follow the weights.
TEST_F(EventMilestonesTest, TheRollIsSeededAndFollowsTheWeights)
{
    RunScript("import qsdk\n"
              "from qsdk import runtime\n"
              "@qsdk.function\n"
              "def RollForTest(count, reseed):\n"
              "    from features import gacha\n"
              "    if reseed:\n"
              "        runtime._randoms.clear()\n"
              "    ids = []\n"
              "    for _ in range(count):\n"
              "        ids.extend(gacha.roll('t_stats'))\n"
              "    return ids\n");
    const std::vector<std::string> first = Texts(Call("RollForTest", {std::int64_t{20}, true}).GetJSONNode());
    const std::vector<std::string> again = Texts(Call("RollForTest", {std::int64_t{20}, true}).GetJSONNode());
    EXPECT_EQ(first, again);

    const std::vector<std::string> draws =
        Texts(Call("RollForTest", {std::int64_t{20000}, false}).GetJSONNode());
    ASSERT_EQ(draws.size(), 20000u);
    const struct
    {
        const char* id;
        double p;
    } expected[] = {{"stat_a", 0.3}, {"stat_b", 0.3}, {"stat_c", 0.4}};
    for (const auto& e : expected)
    {
        const double count = static_cast<double>(std::count(draws.begin(), draws.end(), e.id));
        const double mean = 20000 * e.p;
        const double sd = std::sqrt(20000 * e.p * (1 - e.p));
        EXPECT_NEAR(count, mean, 4 * sd) << e.id;
    }
}
} // namespace

// The reward-available reminder's forecast: the seconds until the next milestone at the rate the event
// map earns (or serves) while it is the map being played, rounded up; nothing due otherwise.
TEST_F(EventMilestonesTest, TheTimeUntilTheNextMilestoneFollowsTheEventMapsRateWhileItIsPlayed)
{
    const auto untilNext = [](const std::string& key)
    {
        return QSDK::Plugin::CallQSDKMethod(EventsManager::GetEventsManagerQSDKObject(),
                                            "get_time_until_next_milestone", key)
            .GetLong();
    };
    const auto rate = [this](const char* figure)
    { return Call("GetProductionRateData").GetJSONNode().Get(figure).GetDouble(); };
    const std::int64_t now = ServerTime::GetCurrentTime();

    // Not joined yet: nothing to forecast.
    EXPECT_EQ(untilNext("ev_main"), 0);
    EXPECT_EQ(untilNext("nope"), 0);

    Enter("ev_main");
    const double earnings = rate("map");
    ASSERT_GT(earnings, 0.0);
    const auto expected = [&](double amount, double perSecond)
    { return static_cast<std::int64_t>(std::ceil(amount / perSecond)); };
    ASSERT_LT(expected(100, earnings), 1'700'010'000 - now) << "the fixture's event must last longer";
    EXPECT_EQ(untilNext("ev_main"), expected(100, earnings));
    // From 250 the next milestone is 300: 50 to go.
    SetSaveState("ev_main", "TotalEarnings", 250);
    EXPECT_EQ(untilNext("ev_main"), expected(50, earnings));
    // Every milestone reached: none ahead.
    SetSaveState("ev_main", "TotalEarnings", 650);
    EXPECT_EQ(untilNext("ev_main"), 0);
    SetSaveState("ev_main", "TotalEarnings", 0);

    // Another map played: the first event's map earns nothing now. The customers' event follows the
    // served rate.
    Enter("ev_lb");
    EXPECT_EQ(untilNext("ev_main"), 0);
    const double served = rate("capacity_per_sec");
    ASSERT_GT(served, 0.0);
    SetSaveState("ev_lb", "CustomersServed", 15);
    const std::int64_t lbLeft = 1'700'003'000 - now;
    const std::int64_t forecast = expected(5, served);
    // A milestone that would come only after the event's end is not due.
    EXPECT_EQ(untilNext("ev_lb"), forecast <= lbLeft ? forecast : 0);
    SetSaveState("ev_lb", "CustomersServed", 0);
    RunCommand("team['Events']['Registered']['ev_lb']['milestones'][0]['threshold'] = " +
               std::to_string(static_cast<std::int64_t>(served * static_cast<double>(lbLeft)) + 10));
    EXPECT_EQ(untilNext("ev_lb"), 0) << "reached only after the end";

    // A progress that does not grow with time has no forecast.
    Enter("ev_two");
    EXPECT_EQ(untilNext("ev_two"), 0);
}
