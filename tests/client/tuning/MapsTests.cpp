/*
 * Checks the station, upgrade and manager records that MapsTuning builds for a map, covering how
 * tuning is filtered, how prices and levels follow the team's saved state, and which events are
 * raised. Most tests set a balance, fetch the record through Current(), change the team with Call
 * or RunCommand, then read the same record again, so they depend on records reading live state. A
 * second fixture runs the same setup on a copied tuning folder holding extreme figures. Event
 * tests install Record before raising or setting anything, because Raised() lists what was
 * recorded from then on.
 */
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
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
class MapsTuningTest : public MapsTestWorld::MapsTest
{
protected:
    // Selects the record for whichever map the team is on now, then returns it. After
    // CommandSetCurrentMap it has to be called again to get the new map's record; a pointer
    // fetched earlier still refers to the old one.
    std::shared_ptr<MapsTuning::Map> Current()
    {
        MapsTuning::SetCurrentMap();
        return MapsTuning::CurrentMap();
    }
};

// Turns an optional cost into text so that one comparison covers presence, currency and amount.
// "none" means no cost at all, which differs from "Regular 0". Regular is looked for first, and a
// cost without it is reported as Premium. The cast drops any fraction.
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
    EXPECT_EQ(
        map->Stations().Keys(),
        (std::vector<std::string>{"MovieTheater", "Bar",           "Washroom",          "DriveIn",
                                  "GiftShop",     "TicketBooth",   "StaffRoom",         "Alien_Teleporter",
                                  "AlienSpa",     "SpaceStation",  "MonsterPettingZoo", "AlienTheater",
                                  "Arcade",       "Karaoke",       "PettingZoo",        "HedgeMaze",
                                  "Fishing",      "TargetRange",   "BumperCars",        "Trampoline",
                                  "Buffet",       "LaserTag",      "BoatBattle",        "BowlingAlley",
                                  "DriveThru",    "DeluxeTheater", "ConcessionStand",   "DriveInTicketBooth",
                                  "TechTower",    "VIPService"}));
    // The lookup by map ID has to apply the same filter as the record and give the same order. The
    // vectors are compared element by element, so a reordered list fails just as a missing station
    // does.
    EXPECT_EQ(
        MapsTuning::GetStationIDs("Map_001"),
        (std::vector<std::string>{"MovieTheater", "Bar",           "Washroom",          "DriveIn",
                                  "GiftShop",     "TicketBooth",   "StaffRoom",         "Alien_Teleporter",
                                  "AlienSpa",     "SpaceStation",  "MonsterPettingZoo", "AlienTheater",
                                  "Arcade",       "Karaoke",       "PettingZoo",        "HedgeMaze",
                                  "Fishing",      "TargetRange",   "BumperCars",        "Trampoline",
                                  "Buffet",       "LaserTag",      "BoatBattle",        "BowlingAlley",
                                  "DriveThru",    "DeluxeTheater", "ConcessionStand",   "DriveInTicketBooth",
                                  "TechTower",    "VIPService"}));
    // Upgrades in the kind's order; "Popcorn" has the level range [1, 0] here.
    const MapsTuning::Station* theater = map->GetStation("MovieTheater");
    ASSERT_NE(theater, nullptr);
    // Popcorn's minimum of 1 lies above its maximum of 0, so the range allows no level and the
    // record leaves the upgrade out.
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
    // Compares the shared pointers, not the contents: both calls have to return the very same
    // object.
    EXPECT_EQ(first, second);
    // Another tuning key for a cached data key still gives the cached record.
    EXPECT_EQ(MapsTuning::GetMap("Map_001", "Map_002", "Map_002"), first);
    EXPECT_TRUE(MapsTuning::CurrentMapDataValid());

    // One subscription per record: one rebuild of the power data per manager event.
    Record<GameEvents::ManagersDataUpdated>("ManagersDataUpdated");
    // The record has been requested three times by now. Had each request subscribed again, this
    // single event would be answered more than once and the count below would exceed 1.
    EventManager::Raise(GameEvents::ManagersDataChanged());
    EXPECT_EQ(Raised().size(), 1U);
}

TEST_F(MapsTuningTest, CleanUnsubscribesEveryCachedRecordNotOnlyTheCurrentOne)
{
    auto first = Current();
    // Moves the team to a second map so that two records are cached at once. Holding both shared
    // pointers keeps the objects alive, so their subscription state can still be read after Clean.
    Call("CommandSetCurrentMap", {"Map_002"});
    auto second = Current();
    ASSERT_NE(first, second);
    EXPECT_EQ(second->MovieGenreOverride(), "Horror");

    MapsTuning::Clean();
    EXPECT_FALSE(first->IsSubscribed());
    EXPECT_FALSE(second->IsSubscribed());
    EXPECT_FALSE(MapsTuning::CurrentMapDataValid());
    // Clean marks the current data as no longer valid but leaves the pointer in place, so
    // CurrentMap() still returns the last record, now unsubscribed.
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

    // The number of instances owned picks the price: the theater starts with one and asks 500 for
    // its second, while the bar starts with none and asks 250 for its first.
    EXPECT_EQ(theater->GetCount(), 1);
    EXPECT_EQ(Describe(theater->GetCost()), "Regular 500");
    EXPECT_EQ(bar->GetCount(), 0);
    EXPECT_EQ(Describe(bar->GetCost()), "Regular 250");
    EXPECT_EQ(MapsTuning::StationOwned("Bar"), 0);
    // An ID with no station behind it counts as zero owned.
    EXPECT_EQ(MapsTuning::StationOwned("NoSuchStation"), 0);

    Call("CommandPurchaseStation", {"MovieTheater"});
    Call("CommandPurchaseStation", {"MovieTheater"});
    Call("CommandPurchaseStation", {"Bar"});
    EXPECT_EQ(theater->GetCount(), 3);
    EXPECT_EQ(Describe(theater->GetCost()), "none") << "every priced instance is bought";
    // With one bar owned the price moves to the next entry, 2500. The theater has reached its
    // maximum of 3, so it has no price left at all.
    EXPECT_EQ(Describe(bar->GetCost()), "Regular 2500");
    // The total of 25 below is 3 theaters, 1 bar and the 21 stations listed in the message. Adding
    // a starting station to a new team changes this figure and the ones in the progress test.
    EXPECT_EQ(MapsTuning::StationOwned("MovieTheater"), 3);
    EXPECT_EQ(MapsTuning::AllStationOwned(), 25)
        << "with the gift shop, ticket booth, staff room, the alien visitors' five stations, the six walk-in "
           "attractions, the drive-thru, the deluxe theater, the concession stand, the drive-in with its "
           "booth "
           "and tech tower and the VIP service the map starts with";
    // The index counts from zero while the title counts from one, so index 1 reads as "Movie
    // Theater 2".
    EXPECT_EQ(theater->GetIndexedTitle(1), "Movie Theater 2");
    EXPECT_EQ(map->GetStation("Washroom")->GetIndexedTitle(0), "Washroom_TITLE");
}

TEST_F(MapsTuningTest, UpgradePricesAndStatsAcrossLevels)
{
    SetBalance(100000, 100);
    auto map = Current();
    // These raw pointers are borrowed from the record, so the local map pointer has to stay in
    // scope for as long as they are used.
    const MapsTuning::Upgrade* seats = map->GetStation("MovieTheater")->Upgrades().Find("Seats")->get();
    const MapsTuning::Upgrade* screen = map->GetStation("MovieTheater")->Upgrades().Find("Screen")->get();
    EXPECT_EQ(seats->MinLevel(), 1);
    EXPECT_EQ(seats->MaxLevel(), 4);

    // One row is the full expected state after a purchase. Rows build on each other, so their
    // order matters: the third row expects Seats still at 2 because only Screen was bought in
    // between.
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
            // Asks first whether the upgrade is affordable, so a balance that is too small stops
            // the test here instead of showing up as wrong levels below. The Screen step priced at
            // Premium 5 is why the test starts with some Premium.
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
        // Of the Screen levels visited, only level 2 has a conversion price; at levels 0 and 1 the
        // cost exists but cannot be converted.
        EXPECT_EQ(Describe(screen->GetConversionCost(0)), step.screenLevel == 2 ? "Premium 9" : "none")
            << name;

        const auto seatStats = seats->GetUpgradeStats(0);
        EXPECT_DOUBLE_EQ(seatStats.Capacity, step.capacity) << name;
        EXPECT_DOUBLE_EQ(seatStats.CapacityIncrease, step.capacityIncrease) << name;
        const auto screenStats = screen->GetUpgradeStats(0);
        EXPECT_DOUBLE_EQ(screenStats.Value, step.value) << name;
        EXPECT_DOUBLE_EQ(screenStats.ValueIncrease, step.valueIncrease) << name;
        // The station's capacity has to match that of its Seats upgrade at every step, so a
        // purchase shows in the station's stats at once.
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
    // Seats and the teleporter pads already stand at level 1, but that is their minimum, so
    // nothing counts as bought yet.
    EXPECT_EQ(MapsTuning::UpgradesBought(), 0) << "a new theater sits at its minimum levels";
    Call("CommandUpgradeStation", {"MovieTheater", 0, "Seats"});
    Call("CommandUpgradeStation", {"MovieTheater", 0, "Screen"});
    Call("CommandPurchaseStation", {"Bar"});
    Call("CommandUpgradeStation", {"Bar", 0, "Taps"});
    Call("CommandUpgradeStation", {"Bar", 0, "Taps"});
    // Seats goes from 1 to 2, Screen from 0 to 1 and Taps from 0 to 2, which makes 1 + 1 + 2 = 4.
    EXPECT_EQ(MapsTuning::UpgradesBought(), 4);
}

TEST_F(MapsTuningTest, UpgradesBoughtAddsEveryInstanceOfEveryStationOnItsOwnLevels)
{
    // The theater's "Seats" starts at level 1, "Screen" at 0 and "Popcorn" (no level to buy) at 1; the
    // teleporter's "TeleporterPads" at 1.
    Current();
    // A stored number n means level n + 1, and an absent key adds nothing. In the first case Seats
    // 3 is level 4, three above its minimum, and Screen 0 is level 1, one above its minimum: 4 in
    // all. Levels are not cut to the tuned maximum: Screen 5 counts as 6. Popcorn counts too,
    // although the record leaves it out, so a stored 4 adds 4.
    const struct
    {
        const char* Name;
        const char* Stations;
        int Bought;
    } cases[] = {
        {"one instance", "{'MovieTheater': [{'Seats': 3, 'Screen': 0}]}", 4},
        {"instances holding different upgrades",
         "{'MovieTheater': [{'Seats': 3, 'Screen': 0}, {'Seats': 0}, {'Popcorn': 4}]}", 8},
        {"the second instance alone bought", "{'MovieTheater': [{'Seats': 0}, {'Seats': 2, 'Screen': 5}]}",
         8},
        {"two stations, one with no instance",
         "{'MovieTheater': [{'Screen': 1}, {'Screen': 2}], 'Bar': [], 'Alien_Teleporter': "
         "[{'TeleporterPads': 2}]}",
         7},
        {"a station of no tuning", "{'Elsewhere': [{'Seats': 9}], 'MovieTheater': [{'Seats': 1}]}", 1},
    };
    for (const auto& c : cases)
    {
        // Replaces the team's whole station table, so no case inherits anything from the one
        // before. The record is not fetched again; the count has to follow the new state by
        // itself.
        RunCommand(std::string("team['Map_001']['Stations'] = ") + c.Stations);
        EXPECT_EQ(MapsTuning::UpgradesBought(), c.Bought) << c.Name;
    }
}

TEST_F(MapsTuningTest, ProgressIsANumberForMapsAndStationsWithNothingToCount)
{
    SetBalance(100000, 100);
    auto map = Current();
    Call("CommandPurchaseStation", {"Washroom"});
    // Starting at -1 shows whether the method really writes its outputs, since zero is a result
    // expected below.
    std::int64_t unlocked = -1;
    std::int64_t total = -1;
    // The washroom has no upgrades to count, so the ratio would be 0 / 0. Progress has to come
    // back as a plain zero, because NaN would spread through any later arithmetic.
    const float washroom = map->GetStation("Washroom")->UpgradeProgress(0, unlocked, total);
    EXPECT_FALSE(std::isnan(washroom));
    EXPECT_EQ(washroom, 0.0F);
    EXPECT_EQ(total, 0);

    // Stations: 1 theater + 1 washroom + the gift shop, ticket booth, staff room, the five alien stations
    // the six walk-in attractions, the drive-thru, deluxe theater, concession stand, drive-in, its booth and
    // tech tower and the VIP service owned from the start, of 3 + 2 + 1 + 1 + 1 + 1 + 5 + 12 walk-ins + 3
    // + 4.
    EXPECT_FLOAT_EQ(map->StationsProgress(unlocked, total), 23.0F / 33.0F);
    EXPECT_EQ(unlocked, 23);
    EXPECT_EQ(total, 33);
    // Upgrades over every instance, owned or not: theater 3 x 7 levels (1 reached), bar 2 x 4, teleporter
    // pads 1 x 3 (1 reached).
    EXPECT_FLOAT_EQ(map->UpgradesProgress(unlocked, total), 2.0F / 32.0F);
    EXPECT_EQ(unlocked, 2);
    EXPECT_EQ(total, 32);

    // Unknown keys still give a usable record, one with no stations, so callers get an object and
    // not null.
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
    // The starting level comes from the pads' minimum of 1, so lowering that minimum in the tuning
    // would leave new teams without visitors.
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
    // Each setter raises once: Horror going from 3 to 4, customers served from 0 to 7, and the bar
    // from 1 to 2. First values for a new key and repeated values stay silent.
    EXPECT_EQ(Raised(), (std::vector<std::string>{"MoviesShown", "CustomersServed", "CustomersInStation"}));
    EXPECT_EQ(map->NumberOfMoviesShown()->at("Horror"), 4);
    EXPECT_EQ(map->NumberOfCustomersServed(), 7);
}

TEST_F(MapsTuningTest, OfflineEarningsReloadTheCountersFromTheSaveState)
{
    auto map = Current();
    EXPECT_FALSE(map->NumberOfMoviesShown().has_value());
    // Writes straight into the team's saved data, bypassing the setters, so the record can learn
    // of these numbers only by reading them back when the event below is raised.
    RunCommand(R"(data = team["Map_001"]
data["SaveState"] = {"CustomersServed": 40, "SpecialCustomersServed": 3, "CustomersInBar": 5}
data["MoviesShown"] = {"Horror": 2, "Comedy": 6})");
    Record<GameEvents::CustomersServedUpdatedEvent>("CustomersServed");
    EventManager::Raise(GameEvents::PostOfflineEarnings());
    EXPECT_TRUE(Raised().empty()) << "a reload raises nothing";
    EXPECT_EQ(map->NumberOfCustomersServed(), 40);
    EXPECT_EQ(map->NumberOfSpecialCustomersServed(), 3);
    ASSERT_TRUE(map->NumberOfMoviesShown().has_value());
    // "All" is not stored; the reload adds it as the sum of the genres, 2 + 6 = 8.
    EXPECT_EQ(*map->NumberOfMoviesShown(),
              (std::map<std::string, int>{{"All", 8}, {"Comedy", 6}, {"Horror", 2}}));
    // The station name is what follows "CustomersIn" in the saved key, so "CustomersInBar" becomes
    // "Bar". The two served counters must not turn up here as stations.
    EXPECT_EQ(*map->NumberOfCustomersInStation(), (std::map<std::string, int>{{"Bar", 5}}));
}

TEST_F(MapsTuningTest, BrokenTuningIsLoggedAndReadsAsNothing)
{
    auto map = Current();
    Engine::LogCapture log;
    // Built directly on the map instead of through its tuning, so the bad names affect this object
    // alone. Both lookups end in null, and the stats have to cope with that by reading as zero.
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
    // An empty price list still gives a cost, of Regular 0, whereas the conversion cost is absent
    // altogether.
    EXPECT_EQ(Describe(unpriced.GetCost(0)), "Regular 0");
    EXPECT_EQ(Describe(unpriced.GetConversionCost(0)), "none");
}

// The package's tuning with figures far outside what the records can hold: the bar's instance range
// and its taps' level range on the first map, and two rows of the manager level table.
class OutOfRangeTuningTest : public MapsTuningTest
{
protected:
    // mkdtemp fills in the XXXXXX part in place, so the pattern has to be a writable string. On
    // failure m_Folder stays empty, which SetUp checks before copying anything.
    OutOfRangeTuningTest()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "marquee-maps-limits-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            m_Folder = pattern;
    }
    // Googletest destroys the fixture after TearDown, so the folder is there for the whole test.
    ~OutOfRangeTuningTest() override { std::filesystem::remove_all(m_Folder); }

    MarqueeTest::ClientTestSession::Options GetSessionOptions() const override
    {
        MarqueeTest::ClientTestSession::Options options;
        options.TuningFolder = m_Folder.string();
        return options;
    }

    void SetUp() override
    {
        ASSERT_FALSE(m_Folder.empty());
        // The target folder already exists, so the files are copied into it. Without the recursive
        // option, subfolders are not followed.
        std::filesystem::copy(std::filesystem::path(MARQUEE_PACKAGE_DIR) / "tuning", m_Folder);
        Rewrite("maps.json", "\"Bar\": {\n        \"MinMax\": [0, 2],",
                "\"Bar\": {\n        \"MinMax\": [-5, 1000000000000000],");
        Rewrite("maps.json", "\"Taps\": [[0, 2], [",
                "\"Taps\": [[-9223372036854775808, 9000000000000000000], [");
        Rewrite("managers.json", "[1.0, 1.0, 1.0, 2.0, 3.0, 1],\n    [1.2, 1.1, 0.9, 2.5, 3.5, 2],",
                "[1.0, 1.0, 1.0, 2.0, 3.0, 9000000000000000000],\n    [1.2, 1.1, 0.9, 2.5, 3.5, -3],");
        // Comes last because the session is pointed at this folder: the copied files have to hold
        // the altered figures before the base setup starts.
        MapsTuningTest::SetUp();
    }

    // Replaces the first occurrence only, matching spaces and line breaks exactly, so reformatting
    // the package's JSON breaks it. A failed ASSERT leaves just this function and SetUp carries
    // on, but googletest then skips the test body.
    void Rewrite(const char* file, const std::string& from, const std::string& to)
    {
        std::ifstream in(m_Folder / file);
        std::stringstream text;
        text << in.rdbuf();
        std::string json = text.str();
        const std::size_t at = json.find(from);
        ASSERT_NE(at, std::string::npos) << file << " no longer holds " << from;
        json.replace(at, from.size(), to);
        // The temporary stream closes at the end of this statement, so the next Rewrite of the
        // same file reads the finished text and adds to it.
        std::ofstream(m_Folder / file, std::ios::trunc) << json;
    }

    std::filesystem::path m_Folder;
};

// Instances, levels and duplicates beyond the records' limits are reported and kept at the limit, so
// that every walk over instances ends and no sum or level wraps, whatever tuning or a stored level says.
TEST_F(OutOfRangeTuningTest, FiguresPastTheRecordsLimitsAreReportedAndKeptAtTheLimit)
{
    // Capture has to begin before Current(), since the range warnings are written while the record
    // is being built.
    Engine::LogCapture log;
    auto map = Current();
    const MapsTuning::Station* bar = map->GetStation("Bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Min(), 0);
    EXPECT_EQ(bar->Max(), MapsTuning::Station::MAX_INSTANCES);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning,
                             "Tuning \"maps\" \"Map_001\".\"Stations\".\"Bar\".\"MinMax\"[1] is "
                             "1000000000000000, above 100; 100 is used"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "\"Bar\".\"MinMax\"[0] is -5, below 0; 0 is used"));
    const auto* taps = bar->Upgrades().Find("Taps");
    ASSERT_NE(taps, nullptr);
    EXPECT_EQ((*taps)->MinLevel(), 0);
    EXPECT_EQ((*taps)->MaxLevel(), MapsTuning::Upgrade::MAX_LEVEL);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning,
                             "\"Bar\".\"Upgrades\".\"Taps\"[0][1] is 9000000000000000000, "
                             "above 10000; 10000 is used"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "\"Taps\"[0][0] is -9223372036854775808, below 0"));

    const std::vector<MapsTuning::ManagerLevel>& levels = map->ManagerLevels();
    ASSERT_GE(levels.size(), 3u);
    EXPECT_EQ(levels[0].DupesRequired, MapsTuning::ManagerLevel::MAX_DUPES_REQUIRED);
    EXPECT_EQ(levels[1].DupesRequired, 0);
    // The total runs over the rows after limiting: 1000000 from the first and 0 from the second,
    // with 4 more from the tuning left unchanged. Had the -3 been added as it stands, the sum
    // would fall short.
    EXPECT_EQ(levels[2].TotalDupesRequired, MapsTuning::ManagerLevel::MAX_DUPES_REQUIRED + 4);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning,
                             "GetAllLevelInfo: manager level 1 asks for 9000000000000000000 "
                             "duplicates, outside 0 to 1000000; 1000000 is used"));

    // A bar whose stored tap level is the largest the document can hold: the top level, not a wrap.
    RunCommand("team['Map_001']['Stations']['Bar'] = [{'Taps': 9223372036854775807}]");
    // Reading a stored number as a level adds one, which would overflow for this value, so the
    // limit has to apply before the addition can wrap.
    EXPECT_EQ((*taps)->GetCurrentLevel(0), MapsTuning::Upgrade::MAX_LEVEL);
    EXPECT_EQ(MapsTuning::UpgradesBought(), MapsTuning::Upgrade::MAX_LEVEL);
    std::int64_t unlocked = 0;
    std::int64_t total = 0;
    // Taps counts 10000 of 10000 levels, and the bar's other upgrade levels add 2 to the total
    // with none reached.
    EXPECT_FLOAT_EQ(bar->UpgradeProgress(0, unlocked, total), 10000.0F / 10002.0F);
    const float upgrades = map->UpgradesProgress(unlocked, total);
    // With 100 instances of 10000 tap levels each, the bar alone brings the total to at least
    // 1000000, all of it walked and summed without wrapping.
    EXPECT_GE(total, MapsTuning::Station::MAX_INSTANCES * MapsTuning::Upgrade::MAX_LEVEL);
    EXPECT_TRUE(upgrades >= 0.0F && upgrades <= 1.0F) << upgrades;
}

TEST_F(MapsTuningTest, StationOrderUsesTheGeneralOrderOutsideEvents)
{
    auto map = Current();
    QSDK::JSONNode order = map->StationOrder();
    ASSERT_TRUE(order.IsArray());
    // Get also takes string keys, so the index is given an explicit integer type to select lookup
    // by position.
    EXPECT_EQ(order.Get(std::int64_t{0}).GetString(), "MovieTheater");
    EXPECT_EQ(map->GetStationStatsOrder("Movies").Get(std::int64_t{0}).GetString(), "value");
    // The scene's own upgrade order when it has one, else the kind's.
    EXPECT_EQ(map->GetStation("MovieTheater")->UpgradeOrder().Get(std::int64_t{1}).GetString(), "Screen");
    Call("CommandSetCurrentMap", {"Map_002"});
    auto second = Current();
    // The same lookup after changing maps has to use the second map's own record and its DriveIn
    // order.
    EXPECT_EQ(second->GetStation("DriveIn")->UpgradeOrder().Get(std::int64_t{0}).GetString(), "Parking");
}
} // namespace
