// The bundled live events played as a player plays them: the game booted from the bundled package, the
// map loader's switch into the event, its map's stations earning, and the first milestones claimed
// with the rewards the bundled catalog names; the mid-week leaderboard event through to its end.

#include "support/MapWorld.h"

#include "events/EventsManager.h"
#include "world/MapLoader.h"

#include "core/Currency.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "tuning/detail/Documents.h"

#include "qsdkplugin/TestControl.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace
{
TEST(BundledEventTest, TheGrandOpeningIsEnteredPlayedAndItsFirstMilestonesClaimed)
{
    MarqueeTest::MapWorld world;
    ASSERT_TRUE(world.BootToMap());
    ASSERT_TRUE(world.RunSwitch([](MapLoader& loader) { loader.SwitchToEvent("evt_grand_opening"); }));
    ASSERT_TRUE(EventsManager::IsInSpecificEvent("evt_grand_opening"));
    EXPECT_EQ(EventsManager::GetActiveMapTuningKey(), "Map_Event_001");
    EXPECT_EQ(EventsManager::GetSpecialCustomerType(), CustomerType::Alien);
    EXPECT_EQ(EventsManager::GetNumMilestones("evt_grand_opening"), 4);

    // The event map's own station earns; the first two thresholds are passed.
    for (int i = 0; i < 400 && EventsManager::GetNumMilestonesReached("evt_grand_opening") < 2; ++i)
        QSDK::Plugin::CallQSDKFunction(QSDK::Param("CommandStationTransaction"), QSDK::Param("DriveIn"),
                                       QSDK::Param(std::int64_t{0}), QSDK::Param(false), QSDK::Param(false),
                                       QSDK::Param(std::int64_t{10}));
    ASSERT_EQ(EventsManager::GetNumMilestonesReached("evt_grand_opening"), 2);

    const double cash = Currency::GetCurrency("Regular");
    EventsManager::ClaimMilestoneReward("evt_grand_opening", "Event_Currency_Small", "Currency", 0, true,
                                        "TotalEarnings", nullptr);
    EXPECT_DOUBLE_EQ(Currency::GetCurrency("Regular"), cash + 2500);
    EventsManager::ClaimMilestoneReward("evt_grand_opening", "Event_Manager_Box", "Manager", 1, true,
                                        "TotalEarnings", nullptr);
    EXPECT_TRUE(TuningDetail::TeamDoc().Get({"evt_grand_opening", "managers", "data", "mgr_dee"}).IsObject());
    EXPECT_FALSE(EventsManager::AreAllMilestonesComplete("evt_grand_opening"));
}

// A fast autoplay of an hour goes away for an hour (the backend's clock moves 3,600 s, then 40 s of
// pause) early in its play, and enters an event only once its own plan is played. The bundled
// leaderboard event must still run when it comes back, and end within its hour of play with time left
// for the way back and the end screen.
TEST(BundledEventTest, TheMidWeekRushRunsPastTheHourAwayAndItsEndGrantsItsMilestoneAndBoardTierOnce)
{
    constexpr const char* RUSH = "evt_midweek_rush";
    constexpr std::int64_t AWAY = 3640;
    constexpr std::int64_t PLAYED = 3600;
    MarqueeTest::MapWorld world;
    ASSERT_TRUE(world.BootToMap());
    const std::int64_t created = TuningDetail::TeamDoc().Get("Created").GetLong();
    const QSDK::JSONNode scheduled = QSDK::Plugin::CallQSDKFunction("GetEventSaveData", std::string(RUSH)).GetJSONNode();
    ASSERT_TRUE(scheduled.IsObject());
    const std::int64_t start = scheduled.Get("start_time").GetLong() - created;
    const std::int64_t end = scheduled.Get("end_time").GetLong() - created;
    EXPECT_LE(start, AWAY) << "running when the player comes back";
    EXPECT_GE(end - AWAY, PLAYED / 2) << "half the hour of play is left to reach it";
    EXPECT_LE(end, AWAY + PLAYED - 300) << "five minutes left for the way back and the end screen";

    // Back from the hour away: the event runs and is entered.
    QSDKTest_ShiftServerTime(static_cast<double>(created + AWAY + 60) - QSDKTest_GetServerTime());
    ASSERT_TRUE(world.RunSwitch([&](MapLoader& loader) { loader.SwitchToEvent(RUSH); }));
    ASSERT_TRUE(EventsManager::IsInSpecificEvent(RUSH));
    EXPECT_TRUE(EventsManager::IsInEventLeaderboard(EventsManager::GetEventTuningNode(RUSH)));
    // The event map's station serves its first 25 customers: the first milestone, and only it.
    for (int i = 0; i < 3; ++i)
        QSDK::Plugin::CallQSDKFunction(QSDK::Param("CommandStationTransaction"), QSDK::Param("DriveIn"),
                                       QSDK::Param(std::int64_t{0}), QSDK::Param(false), QSDK::Param(false),
                                       QSDK::Param(std::int64_t{10}));
    ASSERT_EQ(EventsManager::GetNumMilestonesReached(RUSH), 1);
    EXPECT_FALSE(QSDK::Plugin::CallQSDKFunction("CanDisplayEventExpired", std::string(RUSH)).GetBool());

    // Past its end the completion grants the unclaimed milestone and the tier of the final place.
    QSDKTest_ShiftServerTime(static_cast<double>(created + end + 1) - QSDKTest_GetServerTime());
    EXPECT_TRUE(QSDK::Plugin::CallQSDKFunction("CanDisplayEventExpired", std::string(RUSH)).GetBool());
    const QSDK::JSONNode answer =
        QSDK::Plugin::CallQSDKFunction(QSDK::Param("CommandCompleteEvent"), QSDK::Param(std::string(RUSH)))
            .GetJSONNode();
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer.Get("total_earnings").GetLong(), 30);
    EXPECT_EQ(answer.Get("unclaimed_milestone_rewards").WriteJson(false), R"(["Event_Currency_Small"])");
    const std::int64_t place = answer.Get("leaderboard_rank").GetLong() + 1;
    ASSERT_GE(place, 1) << answer.WriteJson(false);
    ASSERT_LE(place, 10) << "nine bots and the player: " << answer.WriteJson(false);
    const char* tier = place == 1 ? R"(["Event_Gacha_Box"])"
                       : place <= 5 ? R"(["Event_Premium_Small"])"
                                    : R"(["Event_Currency_Small"])";
    EXPECT_EQ(answer.Get("leaderboard_rewards").WriteJson(false), tier) << "place " << place;
    // Completed once: no end screen is offered again, and a second completion is refused.
    EXPECT_FALSE(QSDK::Plugin::CallQSDKFunction("CanDisplayEventExpired", std::string(RUSH)).GetBool());
    EXPECT_EQ(QSDK::Plugin::CallQSDKFunction(QSDK::Param("CommandCompleteEvent"), QSDK::Param(std::string(RUSH)))
                  .GetJSONNode(),
              nullptr);
}
} // namespace
