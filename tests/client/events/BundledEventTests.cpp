// The bundled live event played as a player plays it: the game booted from the bundled package, the
// map loader's switch into the event, its map's stations earning, and the first milestones claimed
// with the rewards the bundled catalog names.

#include "support/MapWorld.h"

#include "events/EventsManager.h"
#include "world/MapLoader.h"

#include "core/Currency.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "tuning/detail/Documents.h"

#include <gtest/gtest.h>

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
} // namespace
