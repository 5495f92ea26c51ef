// The second bundled map's park, reached by a map switch from the first as the game makes it: its
// simulation comes up with the map, cars drive in, and the drive-in it starts with earns from them; the
// two buffets and the second drive-in for sale stand in the park.

#include "support/MapWorld.h"

#include "core/Currency.h"
#include "simulation/SimManager.h"
#include "stations/Station.h"
#include "tuning/MapsTuning.h"

#include "Engine/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
TEST(SecondMapParkTest, TheSecondMapsParkComesUpWithTheMapAndEarnsFromItsFirstCars)
{
    MarqueeTest::MapWorld world;
    ASSERT_TRUE(world.BootToMap());
    Engine::LogCapture log;
    ASSERT_TRUE(world.SwitchToMap("Map_002"));
    EXPECT_EQ(MapsTuning::CurrentMapTuningID(), "Map_002");
    // The map left is gone before the map entered registers its objects under the same keys.
    for (const Engine::LogLine& line : log.GetLines())
        EXPECT_EQ(line.Text.find("already used key"), std::string::npos) << line.Text;
    ASSERT_TRUE(world.Session().PumpUntil([] { return SimManager::Instance() != nullptr; }, 600))
        << "the park is up";
    SimManager* sim = SimManager::Instance();
    const Station* driveIn = sim->GetStationById("DriveIn", 0);
    ASSERT_NE(driveIn, nullptr) << "the drive-in the map starts with stands in the park";
    // Every instance the tuning sells stands in the park: the second drive-in too.
    const Station* second = sim->GetStationById("DriveIn", 1);
    ASSERT_NE(second, nullptr) << "the second drive-in for sale stands in the park";
    EXPECT_NE(second, driveIn);
    EXPECT_FALSE(second->IsUnlocked()) << "it is for sale";
    EXPECT_NE(sim->GetStationById("Buffet", 0), nullptr) << "the buffets for sale stand in the park";
    EXPECT_NE(sim->GetStationById("Buffet", 1), nullptr);
    // Up to five minutes of game time: cars drive in to the drive-in's showings, and their bookings earn.
    const double before = Currency::GetCurrency(Currency::REGULAR);
    EXPECT_TRUE(world.Session().PumpUntil([before] { return Currency::GetCurrency(Currency::REGULAR) > before; },
                                          5 * 60 * 60))
        << "the second map's park earned nothing";
}
} // namespace
