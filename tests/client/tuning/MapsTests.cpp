#include "support/MapsTestWorld.h"

#include "tuning/MapsTuning.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/Map.h"
#include "tuning/maps/Station.h"
#include "tuning/maps/Upgrade.h"

#include "core/Cost.h"
#include "core/GameEvents/ManagerEvents.h"
#include "core/GameEvents/SimulationEvents.h"
#include "core/GameEvents/StationEvents.h"

#include "Engine/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace
{
class MapsTuningTest : public MapsTestWorld::MapsTest
{
protected:
    std::shared_ptr<MapsTuning::Map> Current()
    {
        MapsTuning::SetCurrentMap();
        return MapsTuning::CurrentMap();
    }
};

std::string Describe(const std::optional<Cost>& cost)
{
    if (!cost)
        return "none";
    if (cost->Has("Regular"))
        return "Regular " + std::to_string(static_cast<long long>(cost->GetValue("Regular")));
    return "Premium " + std::to_string(static_cast<long long>(cost->GetValue("Premium")));
}

TEST_F(MapsTuningTest, TheCurrentMapRecordHoldsOnlyStationsAndUpgradesTheMapAllows)
{
    auto map = Current();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->MapDataID(), "Map_001");
    EXPECT_EQ(map->MapTuningID(), "Map_001");
    EXPECT_EQ(map->MapSceneID(), "Map_001");
    // "Type" and "_note" are no stations.
    EXPECT_EQ(map->Stations().Keys(), (std::vector<std::string>{"MovieTheater", "Bar", "Washroom", "DriveIn", "GiftShop",
                                                                "TicketBooth", "StaffRoom", "Alien_Teleporter",
                                                                "AlienSpa", "SpaceStation", "MonsterPettingZoo",
                                                                "AlienTheater", "Arcade", "Karaoke", "PettingZoo",
                                                                "HedgeMaze", "Fishing", "TargetRange", "BumperCars",
                                                                "Trampoline", "Buffet", "LaserTag", "BoatBattle",
                                                                "BowlingAlley", "DriveThru", "DeluxeTheater",
                                                                "ConcessionStand", "DriveInTicketBooth", "TechTower",
                                                                "VIPService"}));
    EXPECT_EQ(MapsTuning::GetStationIDs("Map_001"),
              (std::vector<std::string>{"MovieTheater", "Bar", "Washroom", "DriveIn", "GiftShop",
                                        "TicketBooth", "StaffRoom", "Alien_Teleporter", "AlienSpa",
                                        "SpaceStation", "MonsterPettingZoo", "AlienTheater", "Arcade", "Karaoke",
                                        "PettingZoo", "HedgeMaze", "Fishing", "TargetRange", "BumperCars",
                                        "Trampoline", "Buffet", "LaserTag", "BoatBattle", "BowlingAlley",
                                        "DriveThru", "DeluxeTheater", "ConcessionStand", "DriveInTicketBooth",
                                        "TechTower", "VIPService"}));
    // Upgrades in the kind's order; "Popcorn" has the level range [1, 0] here.
    const MapsTuning::Station* theater = map->GetStation("MovieTheater");
    ASSERT_NE(theater, nullptr);
    EXPECT_EQ(theater->Upgrades().Keys(), (std::vector<std::string>{"Seats", "Screen"}));
    EXPECT_EQ(theater->Min(), 1);
    EXPECT_EQ(theater->Max(), 3);
    EXPECT_EQ(theater->Prefs(), (std::vector<std::string>{"Movies", "Indoor"}));
    EXPECT_EQ(map->MovieGenreOverride(), "");
    EXPECT_TRUE(map->IsSubscribed());
}

TEST_F(MapsTuningTest, RecordsAreCachedByDataKeyAndSubscribeOnce)
{
    auto first = Current();
    auto second = Current();
    EXPECT_EQ(first, second);
    // Another tuning key for a cached data key still gives the cached record.
    EXPECT_EQ(MapsTuning::GetMap("Map_001", "Map_002", "Map_002"), first);
    EXPECT_TRUE(MapsTuning::CurrentMapDataValid());

    // One subscription per record: one rebuild of the power data per manager event.
    Record<GameEvents::ManagersDataUpdated>("ManagersDataUpdated");
    EventManager::Raise(GameEvents::ManagersDataChanged());
    EXPECT_EQ(Raised().size(), 1U);
}

TEST_F(MapsTuningTest, CleanUnsubscribesEveryCachedRecordNotOnlyTheCurrentOne)
{
    auto first = Current();
    Call("CommandSetCurrentMap", {"Map_002"});
    auto second = Current();
    ASSERT_NE(first, second);
    EXPECT_EQ(second->MovieGenreOverride(), "Horror");

    MapsTuning::Clean();
    EXPECT_FALSE(first->IsSubscribed());
    EXPECT_FALSE(second->IsSubscribed());
    EXPECT_FALSE(MapsTuning::CurrentMapDataValid());
    EXPECT_EQ(MapsTuning::CurrentMap(), second);

    Record<GameEvents::ManagersDataUpdated>("ManagersDataUpdated");
    EventManager::Raise(GameEvents::ManagersDataChanged());
    EXPECT_TRUE(Raised().empty()) << "a dropped record still answered the manager event";
}

TEST_F(MapsTuningTest, StationPricesFollowTheInstancesBought)
{
    SetBalance(100000, 0);
    auto map = Current();
    const MapsTuning::Station* theater = map->GetStation("MovieTheater");
    const MapsTuning::Station* bar = map->GetStation("Bar");
    ASSERT_NE(theater, nullptr);
    ASSERT_NE(bar, nullptr);

    EXPECT_EQ(theater->GetCount(), 1);
    EXPECT_EQ(Describe(theater->GetCost()), "Regular 500");
    EXPECT_EQ(bar->GetCount(), 0);
    EXPECT_EQ(Describe(bar->GetCost()), "Regular 250");
    EXPECT_EQ(MapsTuning::StationOwned("Bar"), 0);
    EXPECT_EQ(MapsTuning::StationOwned("NoSuchStation"), 0);

    Call("CommandPurchaseStation", {"MovieTheater"});
    Call("CommandPurchaseStation", {"MovieTheater"});
    Call("CommandPurchaseStation", {"Bar"});
    EXPECT_EQ(theater->GetCount(), 3);
    EXPECT_EQ(Describe(theater->GetCost()), "none") << "every priced instance is bought";
    EXPECT_EQ(Describe(bar->GetCost()), "Regular 2500");
    EXPECT_EQ(MapsTuning::StationOwned("MovieTheater"), 3);
    EXPECT_EQ(MapsTuning::AllStationOwned(), 25)
        << "with the gift shop, ticket booth, staff room, the alien visitors' five stations, the six walk-in "
           "attractions, the drive-thru, the deluxe theater, the concession stand, the drive-in with its booth "
           "and tech tower and the VIP service the map starts with";
    EXPECT_EQ(theater->GetIndexedTitle(1), "MovieTheater_TITLE 2");
    EXPECT_EQ(map->GetStation("Washroom")->GetIndexedTitle(0), "Washroom_TITLE");
}

TEST_F(MapsTuningTest, UpgradePricesAndStatsAcrossLevels)
{
    SetBalance(100000, 100);
    auto map = Current();
    const MapsTuning::Upgrade* seats = map->GetStation("MovieTheater")->Upgrades().Find("Seats")->get();
    const MapsTuning::Upgrade* screen = map->GetStation("MovieTheater")->Upgrades().Find("Screen")->get();
    EXPECT_EQ(seats->MinLevel(), 1);
    EXPECT_EQ(seats->MaxLevel(), 4);

    struct Step
    {
        const char* upgrade; // bought before the checks (nullptr: none)
        std::int64_t seatsLevel;
        const char* seatsCost;
        const char* seatsConversion;
        double capacity;
        double capacityIncrease;
        std::int64_t screenLevel;
        const char* screenCost;
        double value;
        double valueIncrease;
    };
    // A new instance starts at each upgrade's minimum level; the next level costs the entry numbered by
    // the current level, and past the last entry the last price repeats.
    const Step steps[] = {
        {nullptr, 1, "Regular 200", "Premium 2", 5, 1, 0, "Regular 150", 12, 3},
        {"Seats", 2, "Regular 400", "Premium 4", 6, 2, 0, "Regular 150", 12, 3},
        {"Screen", 2, "Regular 400", "Premium 4", 6, 2, 1, "Premium 5", 15, 6},
        {"Seats", 3, "Regular 800", "Premium 8", 8, 2, 1, "Premium 5", 15, 6},
        {"Seats", 4, "Regular 800", "Premium 8", 10, 0, 1, "Premium 5", 15, 6},
        {"Screen", 4, "Regular 800", "Premium 8", 10, 0, 2, "Regular 900", 21, 12},
    };
    for (const Step& step : steps)
    {
        const std::string name =
            step.upgrade != nullptr ? std::string("after buying ") + step.upgrade : "new";
        if (step.upgrade != nullptr)
        {
            ASSERT_TRUE(Call("CanUpgradeStation", {"MovieTheater", 0, step.upgrade})
                            .GetJSONNode()
                            .Get("CanAfford")
                            .GetBool())
                << name;
            Call("CommandUpgradeStation", {"MovieTheater", 0, step.upgrade});
        }
        EXPECT_EQ(seats->GetCurrentLevel(0), step.seatsLevel) << name;
        EXPECT_EQ(Describe(seats->GetCost(0)), step.seatsCost) << name;
        EXPECT_EQ(Describe(seats->GetConversionCost(0)), step.seatsConversion) << name;
        EXPECT_EQ(screen->GetCurrentLevel(0), step.screenLevel) << name;
        EXPECT_EQ(Describe(screen->GetCost(0)), step.screenCost) << name;
        EXPECT_EQ(Describe(screen->GetConversionCost(0)), step.screenLevel == 2 ? "Premium 9" : "none")
            << name;

        const auto seatStats = seats->GetUpgradeStats(0);
        EXPECT_DOUBLE_EQ(seatStats.Capacity, step.capacity) << name;
        EXPECT_DOUBLE_EQ(seatStats.CapacityIncrease, step.capacityIncrease) << name;
        const auto screenStats = screen->GetUpgradeStats(0);
        EXPECT_DOUBLE_EQ(screenStats.Value, step.value) << name;
        EXPECT_DOUBLE_EQ(screenStats.ValueIncrease, step.valueIncrease) << name;
        EXPECT_DOUBLE_EQ(map->GetStation("MovieTheater")->GetStationStats(0, false).Capacity, step.capacity)
            << name;
    }
    // An instance that is not owned holds no upgrade: level 0 and the first price.
    EXPECT_EQ(seats->GetCurrentLevel(2), 0);
    EXPECT_EQ(Describe(seats->GetCost(2)), "Regular 100");
    EXPECT_EQ(Describe(seats->GetCost(0, 99)), "Regular 800");
}

TEST_F(MapsTuningTest, UpgradesBoughtCountsLevelsAboveEachMinimum)
{
    SetBalance(100000, 100);
    Current();
    EXPECT_EQ(MapsTuning::UpgradesBought(), 0) << "a new theater sits at its minimum levels";
    Call("CommandUpgradeStation", {"MovieTheater", 0, "Seats"});
    Call("CommandUpgradeStation", {"MovieTheater", 0, "Screen"});
    Call("CommandPurchaseStation", {"Bar"});
    Call("CommandUpgradeStation", {"Bar", 0, "Taps"});
    Call("CommandUpgradeStation", {"Bar", 0, "Taps"});
    EXPECT_EQ(MapsTuning::UpgradesBought(), 4);
}

TEST_F(MapsTuningTest, ProgressIsANumberForMapsAndStationsWithNothingToCount)
{
    SetBalance(100000, 100);
    auto map = Current();
    Call("CommandPurchaseStation", {"Washroom"});
    std::int64_t unlocked = -1;
    std::int64_t total = -1;
    const float washroom = map->GetStation("Washroom")->UpgradeProgress(0, unlocked, total);
    EXPECT_FALSE(std::isnan(washroom));
    EXPECT_EQ(washroom, 0.0F);
    EXPECT_EQ(total, 0);

    // Stations: 1 theater + 1 washroom + the gift shop, ticket booth, staff room, the five alien stations
    // the six walk-in attractions, the drive-thru, deluxe theater, concession stand, drive-in, its booth and
    // tech tower and the VIP service owned from the start, of 3 + 2 + 1 + 1 + 1 + 1 + 5 + 12 walk-ins + 3 + 4.
    EXPECT_FLOAT_EQ(map->StationsProgress(unlocked, total), 23.0F / 33.0F);
    EXPECT_EQ(unlocked, 23);
    EXPECT_EQ(total, 33);
    // Upgrades over every instance, owned or not: theater 3 x 7 levels (1 reached), bar 2 x 4, teleporter
    // pads 1 x 3 (1 reached).
    EXPECT_FLOAT_EQ(map->UpgradesProgress(unlocked, total), 2.0F / 32.0F);
    EXPECT_EQ(unlocked, 2);
    EXPECT_EQ(total, 32);

    auto empty = MapsTuning::GetMap("Nowhere", "NoSuchMap", "Nowhere");
    EXPECT_TRUE(empty->Stations().Empty());
    const float stations = empty->StationsProgress(unlocked, total);
    const float upgrades = empty->UpgradesProgress(unlocked, total);
    EXPECT_FALSE(std::isnan(stations));
    EXPECT_FALSE(std::isnan(upgrades));
    EXPECT_EQ(stations, 0.0F);
    EXPECT_EQ(upgrades, 0.0F);
}

TEST_F(MapsTuningTest, ANewTeamsTeleporterHasItsFirstPadSoAlienVisitorsArrive)
{
    SetBalance(100000, 0);
    auto map = Current();
    const MapsTuning::Station* teleporter = map->GetStation("Alien_Teleporter");
    ASSERT_NE(teleporter, nullptr);
    EXPECT_EQ(teleporter->GetCount(), 1);
    const auto* pads = teleporter->Upgrades().Find("TeleporterPads");
    ASSERT_NE(pads, nullptr);
    EXPECT_EQ((*pads)->GetCurrentLevel(0), 1) << "a teleporter at pad level 0 never brings anyone";
    Call("CommandUpgradeStation", {"Alien_Teleporter", 0, "TeleporterPads"});
    EXPECT_EQ((*pads)->GetCurrentLevel(0), 2);
}

TEST_F(MapsTuningTest, CounterSettersRaiseOnlyWhenAKnownCountChanges)
{
    auto map = Current();
    Record<GameEvents::MoviesShownUpdatedEvent>("MoviesShown");
    Record<GameEvents::CustomersServedUpdatedEvent>("CustomersServed");
    Record<GameEvents::CustomersInStationUpdatedEvent>("CustomersInStation");

    map->SetMoviesShown("Horror", 3); // new key: stored silently
    map->SetMoviesShown("Horror", 4);
    map->SetMoviesShown("Horror", 4);
    map->SetCustomersServed(0); // the stored count
    map->SetCustomersServed(7);
    map->SetCustomersInStation("Bar", 1);
    map->SetCustomersInStation("Bar", 2);
    EXPECT_EQ(Raised(), (std::vector<std::string>{"MoviesShown", "CustomersServed", "CustomersInStation"}));
    EXPECT_EQ(map->NumberOfMoviesShown()->at("Horror"), 4);
    EXPECT_EQ(map->NumberOfCustomersServed(), 7);
}

TEST_F(MapsTuningTest, OfflineEarningsReloadTheCountersFromTheSaveState)
{
    auto map = Current();
    EXPECT_FALSE(map->NumberOfMoviesShown().has_value());
    RunCommand(R"(data = team["Map_001"]
data["SaveState"] = {"CustomersServed": 40, "SpecialCustomersServed": 3, "CustomersInBar": 5}
data["MoviesShown"] = {"Horror": 2, "Comedy": 6})");
    Record<GameEvents::CustomersServedUpdatedEvent>("CustomersServed");
    EventManager::Raise(GameEvents::PostOfflineEarnings());
    EXPECT_TRUE(Raised().empty()) << "a reload raises nothing";
    EXPECT_EQ(map->NumberOfCustomersServed(), 40);
    EXPECT_EQ(map->NumberOfSpecialCustomersServed(), 3);
    ASSERT_TRUE(map->NumberOfMoviesShown().has_value());
    EXPECT_EQ(*map->NumberOfMoviesShown(),
              (std::map<std::string, int>{{"All", 8}, {"Comedy", 6}, {"Horror", 2}}));
    EXPECT_EQ(*map->NumberOfCustomersInStation(), (std::map<std::string, int>{{"Bar", 5}}));
}

TEST_F(MapsTuningTest, BrokenTuningIsLoggedAndReadsAsNothing)
{
    auto map = Current();
    Engine::LogCapture log;
    MapsTuning::Manager stray(
        *map, "mgr_stray",
        QSDK::JSONNode::ParseJSON(R"({"Power": "no_power", "Rarity": "no_rarity", "Prefs": []})"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Manager mgr_stray names an unknown power: no_power"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Manager mgr_stray names an unknown rarity: no_rarity"));
    EXPECT_EQ(stray.Power(), nullptr);
    EXPECT_EQ(stray.Rarity(), nullptr);
    EXPECT_DOUBLE_EQ(stray.GetMaxManagerDurationStats(), 0);
    EXPECT_EQ(stray.GetManagerStats().Level, 0);

    const MapsTuning::Station& theater = *map->GetStation("MovieTheater");
    MapsTuning::Upgrade unpriced(theater, "Seats", QSDK::JSONNode::ParseJSON("[]"),
                                 QSDK::JSONNode::ParseJSON("[0, 3]"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Upgrade has no level prices: MovieTheater Seats"));
    EXPECT_EQ(Describe(unpriced.GetCost(0)), "Regular 0");
    EXPECT_EQ(Describe(unpriced.GetConversionCost(0)), "none");
}

TEST_F(MapsTuningTest, StationOrderUsesTheGeneralOrderOutsideEvents)
{
    auto map = Current();
    QSDK::JSONNode order = map->StationOrder();
    ASSERT_TRUE(order.IsArray());
    EXPECT_EQ(order.Get(std::int64_t{0}).GetString(), "MovieTheater");
    EXPECT_EQ(map->GetStationStatsOrder("Movies").Get(std::int64_t{0}).GetString(), "value");
    // The scene's own upgrade order when it has one, else the kind's.
    EXPECT_EQ(map->GetStation("MovieTheater")->UpgradeOrder().Get(std::int64_t{1}).GetString(), "Screen");
    Call("CommandSetCurrentMap", {"Map_002"});
    auto second = Current();
    EXPECT_EQ(second->GetStation("DriveIn")->UpgradeOrder().Get(std::int64_t{0}).GetString(), "Parking");
}
} // namespace
