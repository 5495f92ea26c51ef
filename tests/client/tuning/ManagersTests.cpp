/*
 * Exercises the managers of a map: level tables, ownership, assignment, boosts and the order in
 * which their cards sort. The fixture keeps a shared pointer to the current map; tests change the
 * script's team through commands or raw Python, raise game events by hand where needed, then read
 * the result back through Manager, Station and Map. Two static settings, Manager::SortForward and
 * Manager::SortStation, are shared by all managers and outlive a test, so tests that compare cards
 * set them first, and those that set a sort station clear it at the end. The later tests compare
 * generated managers pair by pair and check that sort keys read for a whole list equal those read
 * one manager at a time.
 */
#include "support/MapsTestWorld.h"

#include "tuning/MapsTuning.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/ManagerLevel.h"
#include "tuning/maps/ManagerPower.h"
#include "tuning/maps/ManagerRarity.h"
#include "tuning/maps/Map.h"
#include "tuning/maps/Station.h"

#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/ManagerEvents.h"
#include "core/ServerTimer.h"
#include "vantor/FMODParameter.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

#include <set>
#include <string>
#include <vector>

namespace
{
using Manager = MapsTuning::Manager;
using ManagerLevel = MapsTuning::ManagerLevel;

class ManagersTest : public MapsTestWorld::MapsTest
{
protected:
    void SetUp() override
    {
        // The current map is made only after the base set-up and fetched only after it is made. If
        // it is null, the fatal assertion ends the set-up and GoogleTest skips the test body, so
        // the tests use m_Map without checking it.
        MapsTestWorld::MapsTest::SetUp();
        MapsTuning::SetCurrentMap();
        m_Map = MapsTuning::CurrentMap();
        ASSERT_NE(m_Map, nullptr);
    }
    void TearDown() override
    {
        // The fixture's reference to the map goes before the base class tears down the world that
        // the map was made in.
        m_Map.reset();
        MapsTestWorld::MapsTest::TearDown();
    }

    // Returns a reference to the manager the map gives out, not a copy, because tests compare its
    // address with what a station returns. The id must be one the map lists; the id is printed
    // when the lookup fails.
    Manager& Get(const char* id)
    {
        Manager* manager = m_Map->GetManager(id);
        EXPECT_NE(manager, nullptr) << id;
        return *manager;
    }
    // Keeps the order of ManagerList, since the order itself is what the callers check.
    std::vector<std::string> ListIDs() const
    {
        std::vector<std::string> ids;
        for (const Manager* manager : m_Map->ManagerList())
            ids.push_back(manager->ManagerID());
        return ids;
    }

    // Shared ownership: as long as this pointer is held, the map lives on even if MapsTuning drops
    // its own reference. One test relies on this when it replaces the map.
    std::shared_ptr<MapsTuning::Map> m_Map;
};

// Sets only the fields that level progress is tested with; the rest keep the defaults of
// ManagerLevel. Here dupes is the step from the level before, while total is the running sum:
// steps of 5 and 10 give totals of 5 and 15.
ManagerLevel Level(double duration, std::int64_t dupes, std::int64_t total)
{
    ManagerLevel level;
    level.DurationMultiplier = duration;
    level.DupesRequired = dupes;
    level.TotalDupesRequired = total;
    return level;
}

TEST(ManagerLevelProgress, CountsFromTheLevelReachedTowardsTheNext)
{
    const std::vector<ManagerLevel> levels = {Level(1.0, 5, 5), Level(1.2, 10, 15)};
    struct Case
    {
        int level;
        int dupes;
        int current;
        int required;
        double ratio;
    };
    // Levels count from 1, so level n is entry n - 1 of the table. In the first case level 1 used
    // up 5 of the 7 duplicates, leaving 2 towards the next step of 10, a ratio of 0.2. Where there
    // is no next level, or no level at all, the figures are zero rather than a division by zero.
    const Case cases[] = {
        {1, 7, 2, 10, 0.2}, // level 1 reached with 5; 2 of the next 10
        {2, 30, 0, 0, 0.0}, // the last level has no next one
        {0, 7, 0, 0, 0.0},  // not owned
        {5, 7, 0, 0, 0.0},  // beyond the table
    };
    for (const Case& c : cases)
    {
        auto progress = Manager::ManagerStats::GetLevelProgress(c.level, c.dupes, levels);
        EXPECT_EQ(progress.currentDupes, c.current) << "level " << c.level;
        EXPECT_EQ(progress.totalDupesRequired, c.required) << "level " << c.level;
        // The expected ratio goes through float first, because a float 0.2 widened to double
        // differs from the double 0.2 by far more than EXPECT_DOUBLE_EQ tolerates.
        EXPECT_DOUBLE_EQ(progress.Ratio(), static_cast<double>(static_cast<float>(c.ratio)))
            << "level " << c.level;
    }
}

TEST_F(ManagersTest, TablesComeFromTheScriptAndTuning)
{
    const auto& levels = m_Map->ManagerLevels();
    // Fatal on purpose: the lines below index up to entry 4.
    ASSERT_EQ(levels.size(), 5U);
    // Totals are cumulative, and entry 0 is level 1: owning a manager at level 1 takes 1
    // duplicate, level 2 takes 3 in all, level 5 takes 31.
    EXPECT_EQ(levels[0].TotalDupesRequired, 1);
    EXPECT_EQ(levels[1].TotalDupesRequired, 3);
    EXPECT_EQ(levels[4].TotalDupesRequired, 31);
    EXPECT_DOUBLE_EQ(levels[1].PrefsBonusMultiplier, 3.5);

    const MapsTuning::ManagerPower* speed = m_Map->ManagerPowers().Find("speed_boost")->get();
    EXPECT_EQ(speed->Stat(), "Duration");
    EXPECT_EQ(speed->PowerStats().size(), 3U);
    EXPECT_EQ(speed->TitleID(), "Station_Duration_NAME");

    const MapsTuning::ManagerRarity* legendary = m_Map->ManagerRarities().Find("Legendary")->get();
    EXPECT_EQ(legendary->MaxLevel(), 10);
    // A negative result means "sorts before", so the rarer class comes first. The card order
    // tested further down builds on this sign.
    EXPECT_LT(legendary->CompareTo(*m_Map->ManagerRarities().Find("Common")->get()), 0);

    const Manager& cy = Get("mgr_cy");
    // Compares addresses, not contents: a manager must point at the map's shared power and rarity
    // entries instead of holding its own.
    EXPECT_EQ(cy.Power(), m_Map->ManagerPowers().Find("capacity_boost")->get());
    EXPECT_EQ(cy.Rarity(), legendary);
    EXPECT_EQ(cy.PortraitID(), "portrait_cy");

    // Voice and rarity audio parameters come from "game" -> "AudioParameters".
    const Vantor::FMODParameter* voice = Get("mgr_bo").AudioParameter();
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->Name, "Gender");
    EXPECT_FLOAT_EQ(voice->Value, 1.0F);
    const Vantor::FMODParameter* rarityClass = legendary->AudioParameter();
    ASSERT_NE(rarityClass, nullptr);
    EXPECT_EQ(rarityClass->Name, "Class");
    EXPECT_FLOAT_EQ(rarityClass->Value, 2.0F);
}

TEST_F(ManagersTest, TheListPutsOwnedManagersFirstInPreSortedOrder)
{
    // mgr_ava and mgr_bo are owned, mgr_cy and mgr_dee are not. Within each half the order is the
    // pre-sorted one, which shows below when mgr_dee becomes owned and moves ahead of mgr_cy.
    EXPECT_EQ(ListIDs(), (std::vector<std::string>{"mgr_ava", "mgr_bo", "mgr_cy", "mgr_dee"}));
    EXPECT_EQ(m_Map->OwnedManagers().size(), 2U);
    // A new team starts with mgr_ava at the movie theater.
    const std::set<std::string, std::less<>> startingAssignment{"mgr_ava"};
    EXPECT_EQ(m_Map->AssignedManagerIDs(), startingAssignment);
    EXPECT_FALSE(Get("mgr_ava").New());
    EXPECT_TRUE(Get("mgr_cy").New());

    // A manager acquired later joins the owned set on its event but keeps its place until a rebuild.
    Call("CommandGrantManager", {"mgr_dee"});
    // Raised by hand after the direct command. It names one manager, so the owned set grows from 2
    // to 3 while the list stays as it was.
    EventManager::Raise(GameEvents::ManagerAvailabilityChanged("Map_001", "mgr_dee", "", -1, true));
    EXPECT_EQ(m_Map->OwnedManagers().size(), 3U);
    EXPECT_EQ(ListIDs(), (std::vector<std::string>{"mgr_ava", "mgr_bo", "mgr_cy", "mgr_dee"}));
    // With no map and no manager named, the event makes the map rebuild its list; only now does
    // the order reflect the new ownership.
    EventManager::Raise(GameEvents::ManagerAvailabilityChanged("", "", "", -1, false));
    EXPECT_EQ(ListIDs(), (std::vector<std::string>{"mgr_ava", "mgr_bo", "mgr_dee", "mgr_cy"}));
    EXPECT_TRUE(Get("mgr_dee").New()) << "the record and its New flag survive the rebuild";

    // Another map's manager that is not global changes nothing.
    EventManager::Raise(GameEvents::ManagerAvailabilityChanged("Map_002", "mgr_bo", "Bar", 0, false));
    EXPECT_EQ(m_Map->AssignedManagerIDs(), startingAssignment);
}

TEST_F(ManagersTest, LevelUpGoesThroughTheScriptOnlyWhenAllowed)
{
    Manager& ava = Get("mgr_ava");
    Manager& bo = Get("mgr_bo");
    EXPECT_EQ(ava.GetManagerStats().Level, 1);
    // mgr_ava holds 3 duplicates. Level 1 accounts for 1 of them, leaving 2, and level 2 asks for
    // 3 - 1 = 2 more, so the step is exactly full and the first LevelUp goes through.
    const auto progress = ava.GetManagerStats().LevelProgress;
    EXPECT_EQ(progress.currentDupes, 2);
    EXPECT_EQ(progress.totalDupesRequired, 2);

    ava.LevelUp();
    bo.LevelUp(); // one duplicate: not enough for level 2
    EXPECT_EQ(ava.GetManagerStats().Level, 2);
    EXPECT_EQ(bo.GetManagerStats().Level, 1);
    ava.LevelUp(); // 3 duplicates, level 3 needs 7
    EXPECT_EQ(ava.GetManagerStats().Level, 2);
}

TEST_F(ManagersTest, AssigningMovesTheManagerAndRaisesTheEventsInOrder)
{
    // The recorders are registered before anything happens, so Raised() would also show events of
    // these types coming from the purchase. The exact comparison below therefore proves that the
    // assignment alone raised them, once each and in this order.
    Record<GameEvents::ManagerAvailabilityChanged>("ManagerAvailabilityChanged");
    Record<GameEvents::ManagersDataChanged>("ManagersDataChanged");
    Record<GameEvents::CurrencyRateUpdated>("CurrencyRateUpdated");
    SetBalance(100000, 0);
    Call("CommandPurchaseStation", {"MovieTheater"});
    const MapsTuning::Station* theater = m_Map->GetStation("MovieTheater");

    Manager& ava = Get("mgr_ava");
    ava.AssignManager("MovieTheater", 0, false);
    EXPECT_EQ(Raised(), (std::vector<std::string>{"ManagerAvailabilityChanged", "ManagersDataChanged",
                                                  "CurrencyRateUpdated"}));
    // GetStation returns the station id and writes the instance index through its argument.
    // Starting from -1, the value used for "no station", shows that the 0 was really written.
    int index = -1;
    EXPECT_EQ(ava.GetStation(index), "MovieTheater");
    EXPECT_EQ(index, 0);
    // The station must give back the very same manager object, and null for an instance that
    // nobody stands at.
    EXPECT_EQ(theater->GetManager(0), &ava);
    EXPECT_EQ(theater->GetManager(1), nullptr);
    EXPECT_TRUE(m_Map->AssignedManagerIDs().contains("mgr_ava"));
    EXPECT_EQ(ava.LikesStation(*theater), 1);

    // From one instance to another: the old one is left empty.
    ava.AssignManager("MovieTheater", 1, false);
    EXPECT_EQ(theater->GetManager(0), nullptr);
    EXPECT_EQ(theater->GetManager(1), &ava);

    // The second assignment recorded its events too; without clearing them the list for the
    // unassignment would not start empty.
    ClearRaised();
    ava.UnassignManager("");
    EXPECT_EQ(Raised(), (std::vector<std::string>{"ManagerAvailabilityChanged", "ManagersDataChanged",
                                                  "CurrencyRateUpdated"}));
    EXPECT_EQ(theater->GetManager(1), nullptr);
    EXPECT_FALSE(m_Map->AssignedManagerIDs().contains("mgr_ava"));
    EXPECT_FALSE(ava.GetManagerStats().Assigned);
}

TEST_F(ManagersTest, AVIPSpawnRateInTheAnswerTravelsWithTheManagerEvent)
{
    // A script whose assignment answer carries a VIP power.
    MarqueeTest::ClientTestSession::RunScript(R"(
@qsdk.command(queue=False)
def CommandAssignManager(manager_id, station_id, index):
    return {"ProductionRateData": {"map": 5.0}, "VIPPower": {"SpawnRate": 2}}
)");
    // One entry is stored per event, so the vectors show both the values and how often each event
    // came.
    std::vector<double> multipliers;
    std::vector<double> rates;
    auto vip = EventManager::AddListener<GameEvents::ManagersDataChanged>(
        EventManager::EventDelegate<GameEvents::ManagersDataChanged>(
            [&](const GameEvents::ManagersDataChanged& e) { multipliers.push_back(e.m_vipMultiplier); }));
    auto rate = EventManager::AddListener<GameEvents::CurrencyRateUpdated>(
        EventManager::EventDelegate<GameEvents::CurrencyRateUpdated>(
            [&](const GameEvents::CurrencyRateUpdated& e) { rates.push_back(e.m_Rate); }));
    Get("mgr_bo").AssignManager("MovieTheater", 0, true);
    // The script above replaces only the assignment command. The unassignment gets an answer
    // without "VIPPower", and the multiplier falls back to 1.0 instead of keeping the 2.0 from
    // before.
    Get("mgr_bo").UnassignManager("");
    // The listeners hold references to the local vectors, so they are removed before those go out
    // of scope.
    vip.Remove();
    rate.Remove();
    EXPECT_EQ(multipliers, (std::vector<double>{2.0, 1.0})) << "the unassignment answer has no VIP power";
    ASSERT_EQ(rates.size(), 2U);
    // Only the first rate is checked by value: it comes from the "map" entry of the answer written
    // above, while the second depends on the regular script.
    EXPECT_DOUBLE_EQ(rates[0], 5.0);
}

TEST_F(ManagersTest, BoostMultipliersScaleOnlyTheFiguresTheyName)
{
    const MapsTuning::Station* theater = m_Map->GetStation("MovieTheater");
    // Read with false, that is without the managers' effect, as the base that the expected figures
    // are worked out from.
    const auto plain = theater->GetStationStats(0, false);
    struct Case
    {
        const char* answer;
        double duration;
        double value;
    };
    // "Duration" is a speed, so it divides: 2 halves the time, and a negative one gives 0 instead
    // of a negative time. "Value" multiplies. A key that is left out leaves its figure alone.
    const Case cases[] = {
        {R"({"Duration": 2, "Value": 1.5})", plain.Duration / 2, plain.Value * 1.5},
        {R"({"Duration": -1})", 0, plain.Value},
        {R"({})", plain.Duration, plain.Value},
    };
    for (const Case& c : cases)
    {
        // Each case redefines the script function that supplies the multipliers, so nothing
        // carries over from the case before. The body's indent is pieced together from two
        // literals, three spaces and one, and must stay consistent for Python to accept it.
        MarqueeTest::ClientTestSession::RunScript(
            std::string("@qsdk.function\ndef GetStationStatsImpactedByManagers(data, station_id, index):\n   "
                        " return ") +
            c.answer + "\n");
        const auto boosted = theater->GetStationStats(0, true);
        EXPECT_DOUBLE_EQ(boosted.Duration, c.duration) << c.answer;
        EXPECT_DOUBLE_EQ(boosted.Value, c.value) << c.answer;
        EXPECT_DOUBLE_EQ(boosted.Capacity, plain.Capacity) << c.answer;
        EXPECT_DOUBLE_EQ(boosted.Efficiency, plain.Efficiency) << c.answer;
    }
}

TEST_F(ManagersTest, AssignmentsOfGlobalManagersReachEveryMap)
{
    // The record under "GlobalManagers" is what makes events from another map count here. Without
    // it the event for Map_002 would be ignored, as it is for mgr_bo in the list test.
    RunCommand(R"(team["GlobalManagers"]["mgr_cy"] = {"station_info": ["", -1], "level": 1, "dupes": 0})");
    EventManager::Raise(GameEvents::ManagerAvailabilityChanged("Map_002", "mgr_cy", "DriveIn", 0, false));
    EXPECT_TRUE(m_Map->AssignedManagerIDs().contains("mgr_cy"));
    // An empty station with index -1 means "stands nowhere". It ends the assignment but not the
    // ownership, because the record itself stays in the team.
    EventManager::Raise(GameEvents::ManagerAvailabilityChanged("Map_002", "mgr_cy", "", -1, false));
    EXPECT_FALSE(m_Map->AssignedManagerIDs().contains("mgr_cy"));
    EXPECT_TRUE(Get("mgr_cy").Owned());
}

TEST_F(ManagersTest, PreferenceMatchesCountTheStationsTags)
{
    SetBalance(100000, 0);
    const MapsTuning::Station* bar = m_Map->GetStation("Bar");
    const MapsTuning::Station* washroom = m_Map->GetStation("Washroom");
    // The bar's tags are [Food, Indoor, Food]: a tag listed twice counts twice.
    EXPECT_EQ(Get("mgr_bo").LikesStation(*bar), 3);
    EXPECT_EQ(Get("mgr_ava").LikesStation(*bar), 0);
    EXPECT_EQ(Get("mgr_cy").LikesStation(*washroom), 1) << "\"All\" likes a station without tags";
}

TEST_F(ManagersTest, PowerDurationsNeverReadPastThePowersLevels)
{
    // speed_boost lists 3 levels, the level table 5.
    const Manager& ava = Get("mgr_ava");
    // The argument is the level already reached, so it doubles as the zero-based index of the next
    // level's entry: 0 reads 60, 1 reads 90. Anything past the third entry is held at the last
    // one, 120, so 4 and 40 read the same.
    EXPECT_DOUBLE_EQ(ava.GetNextManagerDurationStats(0), 60);
    EXPECT_DOUBLE_EQ(ava.GetNextManagerDurationStats(1), 90);
    EXPECT_DOUBLE_EQ(ava.GetNextManagerDurationStats(4), 120);
    EXPECT_DOUBLE_EQ(ava.GetNextManagerDurationStats(40), 120);
    EXPECT_DOUBLE_EQ(ava.GetMaxManagerDurationStats(), 120);

    // Level 5 is valid in the level table but has no entry in this power, so the active duration
    // must be clamped as well.
    RunCommand(R"(team["Map_001"]["managers"]["data"]["mgr_ava"]["level"] = 5)");
    EXPECT_DOUBLE_EQ(ava.GetManagerStats().ActiveDuration, 120);
    EXPECT_DOUBLE_EQ(Get("mgr_cy").GetManagerStats().ActiveDuration, 0) << "not owned: level 0";
}

TEST_F(ManagersTest, AnActivePowerScalesTheStationsFiguresAndTimers)
{
    const MapsTuning::Station* theater = m_Map->GetStation("MovieTheater");
    Manager& ava = Get("mgr_ava");
    EXPECT_EQ(Get("mgr_cy").GetBoostTimer(), nullptr);

    ava.AssignManager("MovieTheater", 0, false);
    // Taken with managers counted and mgr_ava already in place, so the only difference from the
    // later figure is that the power is running.
    const double plain = theater->GetStationStats(0, true).Duration;
    Call("CommandActivateManagerPower", {"mgr_ava", START_TIME, "test"});
    // The command is called directly rather than through Manager, so the test raises the change
    // event itself before it reads the figures again.
    EventManager::Raise(GameEvents::ManagersDataChanged());
    const auto boosted = theater->GetStationStats(0, true);
    EXPECT_DOUBLE_EQ(boosted.Duration, plain / 2.0);
    EXPECT_DOUBLE_EQ(boosted.Value, theater->GetStationStats(0, false).Value);
    EXPECT_TRUE(ava.GetManagerStats().BoostActive());

    auto timer = ava.GetBoostTimer();
    ASSERT_NE(timer, nullptr);
    // mgr_ava is at level 1, where the boost lasts 60. Moving on by 61 goes just past its end, and
    // the cooldown has to take over from there.
    MoveServerTime(61);
    EXPECT_FALSE(ava.GetManagerStats().BoostActive());
    EXPECT_TRUE(ava.GetManagerStats().CooldownActive());
}

TEST_F(ManagersTest, SortingPutsOwnedFirstThenByStationRarityAndLevel)
{
    SetBalance(100000, 0);
    Call("CommandGrantManager", {"mgr_cy"});
    Manager& ava = Get("mgr_ava");
    Manager& bo = Get("mgr_bo");
    Manager& cy = Get("mgr_cy");
    Manager& dee = Get("mgr_dee");
    // Set explicitly, because both settings are static and their values would otherwise depend on
    // which test ran before.
    Manager::SortForward = true;
    Manager::SortStation = nullptr;

    EXPECT_LT(ava.CompareTo(dee), 0) << "owned before not owned";
    EXPECT_EQ(dee.CompareTo(dee), 0);
    EXPECT_LT(cy.CompareTo(ava), 0) << "both stand nowhere: the rarer first";

    ava.AssignManager("MovieTheater", 0, false);
    EXPECT_GT(ava.CompareTo(bo), 0) << "forward: standing managers after the others";
    // Turning the direction around flips the sign for the same two managers, with nothing else
    // changed.
    Manager::SortForward = false;
    EXPECT_LT(ava.CompareTo(bo), 0);
    Manager::SortForward = true;

    // A recommendation for a station puts a manager who likes it first among equals.
    Manager::SortStation = m_Map->GetStation("Bar");
    // Writing the record directly takes mgr_ava off its station, so standing no longer separates
    // the two managers and the comparison gets as far as rarity.
    RunCommand(R"(team["Map_001"]["managers"]["data"]["mgr_ava"]["station_info"] = ["", -1])");
    EXPECT_LT(bo.CompareTo(ava), 0) << "Rare before Common whatever the recommendation";
    Manager::SortStation = nullptr;
}

TEST_F(ManagersTest, TheSortStationReadsAsNoneOnceItsMapRecordIsFreed)
{
    // Both managers get the same kind of record, so ownership, station and level are equal and
    // only liking and name are left to tell them apart.
    RunCommand(R"(
for name in ("alpha", "zed"):
    team["GlobalManagers"][name] = {"station_info": ["", -1], "level": 1, "dupes": 0})");
    // The two managers also share power and rarity; only the preferences differ.
    auto tuning = [](const char* prefs)
    {
        return QSDK::JSONNode::ParseJSON(
            std::string(R"({"PortraitID": "p", "Power": "speed_boost", "Prefs": )") + prefs +
            R"(, "Rarity": "Common", "Voice": "Male"})");
    };
    Manager::SortStation = m_Map->GetStation("Bar");
    ASSERT_NE(Manager::SortStation.Get(), nullptr);
    {
        // These managers are built on the map that is about to be freed, so the inner scope
        // destroys them first. By name "alpha" would lead "zed"; only the liking for the bar,
        // which is tagged Food, turns that around.
        const Manager outdoors(*m_Map, "alpha", tuning(R"(["Outdoor"])"));
        const Manager eater(*m_Map, "zed", tuning(R"(["Food"])"));
        EXPECT_LT(eater.CompareTo(outdoors), 0) << "the one who likes the sort station comes first";
    }

    // The records are cleaned and the map is made again: the first record is freed.
    MapsTuning::Clean();
    MapsTuning::SetCurrentMap();
    // The fixture still held the old map until this assignment. Replacing the pointer releases
    // that last reference, which is why the sort station is checked only afterwards.
    m_Map = MapsTuning::CurrentMap();
    // SortStation remembers the station's id as well as its record. Once the record is gone, Get()
    // gives null while the id can still be read, so sorting falls back to the rules without a
    // station. The same id on the new map does not bring it back; it has to be assigned again.
    EXPECT_EQ(Manager::SortStation.Get(), nullptr) << "the station of a freed record reads as none";
    EXPECT_EQ(Manager::SortStation.StationID(), "Bar");
    const Manager outdoors(*m_Map, "alpha", tuning(R"(["Outdoor"])"));
    const Manager eater(*m_Map, "zed", tuning(R"(["Food"])"));
    EXPECT_LT(outdoors.CompareTo(eater), 0) << "without a sort station the names decide";

    Manager::SortStation = m_Map->GetStation("Bar");
    EXPECT_LT(eater.CompareTo(outdoors), 0) << "set again on the live record, it counts again";
    Manager::SortStation = nullptr;
}

TEST_F(ManagersTest, ManagersEqualInAllElseSortByNameRegardlessOfCase)
{
    RunCommand(R"(
for name in ("alpha", "Beta", "beta"):
    team["GlobalManagers"][name] = {"station_info": ["", -1], "level": 1, "dupes": 0})");
    QSDK::JSONNode tuning = QSDK::JSONNode::ParseJSON(
        R"({"PortraitID": "p", "Power": "speed_boost", "Prefs": [], "Rarity": "Common", "Voice": "Male"})");
    // Without localization tables a title is its text id: the manager id followed by "_NAME".
    const Manager alpha(*m_Map, "alpha", tuning);
    const Manager upper(*m_Map, "Beta", tuning);
    const Manager lower(*m_Map, "beta", tuning);
    Manager::SortStation = nullptr;
    // A plain byte comparison would put "Beta" first, as 'B' (66) is below 'a' (97). Ignoring
    // case, a comes before b.
    EXPECT_LT(alpha.CompareTo(upper), 0);
    EXPECT_GT(upper.CompareTo(alpha), 0);
    // Case only breaks the tie, and the other way round from byte order, so that two names
    // differing in case alone never compare as equal.
    EXPECT_LT(lower.CompareTo(upper), 0) << "the same name in another case: lower case first";
    EXPECT_EQ(alpha.CompareTo(alpha), 0);
}
// The card order must be a strict weak ordering whatever the managers, or a sort may misbehave: over
// generated sets (ownership, station, liking, rarity, level, name and both sort settings), "before" is
// irreflexive, asymmetric and transitive, and "neither before the other" is transitive.
TEST_F(ManagersTest, TheCardOrderIsAStrictWeakOrderingOverGeneratedManagers)
{
    // The empty name stands for no station and is written with index -1 below.
    const char* stations[] = {"", "Bar", "MovieTheater", "GiftShop"};
    const char* prefs[] = {R"(["Food"])", R"(["Movies"])", R"(["All"])", R"([])", R"(["Shopping", "Food"])"};
    // Few rarities and levels, so that many pairs reach the later rules.
    const char* rarities[] = {"Common", "Rare"};
    const char* names[] = {"alpha", "Alpha", "beta", "Beta", "gamma", "delta"};
    // Six names with 0 or 1 appended make 12 ids, so 16 managers are bound to include repeats. The
    // triple loop costs 16 * 16 * 16 = 4096 checks for each seed.
    constexpr int COUNT = 16;
    for (unsigned seed = 1; seed <= 40; ++seed)
    {
        // The seed alone fixes the sequence of numbers, so the seed printed with a failure brings
        // the same managers back when the same build is run again.
        std::mt19937 random(seed);
        auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        std::string setup = "data = team['Map_001']['managers']['data']\n";
        std::vector<std::unique_ptr<Manager>> managers;
        for (int i = 0; i < COUNT; ++i)
        {
            // Names repeat on purpose: equal managers must compare equal both ways.
            const std::string id = std::string(names[pick(6)]) + std::to_string(pick(2));
            // About one draw in four writes no record. Records are keyed by id, so a repeated id
            // shares one: a later draw overwrites an earlier one, and a manager without a draw of
            // its own may still be owned.
            if (pick(4) != 0)
            {
                const char* station = stations[pick(4)];
                // Builds one line of Python for each record, such as data['alpha1'] =
                // {'station_info': ['Bar', 0], 'level': 2, 'dupes': 0}. The test on the first
                // character picks -1 as the index for an empty station name.
                setup += "data['" + id + "'] = {'station_info': ['" + station + "', " +
                         std::string(*station ? "0" : "-1") + "], 'level': " + std::to_string(1 + pick(2)) +
                         ", 'dupes': 0}\n";
            }
            // Preferences and rarity are drawn anew even for a repeated id, so two managers with
            // the same name can still differ in the earlier rules.
            managers.push_back(std::make_unique<Manager>(
                *m_Map, id,
                QSDK::JSONNode::ParseJSON(
                    std::string(R"({"PortraitID": "p", "Power": "speed_boost", "Prefs": )") + prefs[pick(5)] +
                    R"(, "Rarity": ")" + rarities[pick(2)] + R"(", "Voice": "Male"})")));
        }
        // All records are written in one go, after the managers were built and before the first
        // comparison, so each comparison of this seed sees the same team.
        RunCommand(setup);
        Manager::SortForward = pick(2) == 0;
        Manager::SortStation = pick(2) == 0 ? m_Map->GetStation("Bar") : nullptr;

        int order[COUNT][COUNT];
        for (int a = 0; a < COUNT; ++a)
            for (int b = 0; b < COUNT; ++b)
            {
                const int c = managers[a]->CompareTo(*managers[b]);
                // CompareTo promises only a sign, so results are reduced to -1, 0 or 1. Otherwise
                // 7 one way and -1 the other would fail the check for opposites although both are
                // right.
                order[a][b] = (c > 0) - (c < 0);
            }
        for (int a = 0; a < COUNT; ++a)
        {
            ASSERT_EQ(order[a][a], 0) << "seed " << seed << ": " << managers[a]->ManagerID();
            for (int b = 0; b < COUNT; ++b)
            {
                // Covers two rules at once: if a is before b then b is not before a, and a tie is
                // a tie from both sides.
                ASSERT_EQ(order[a][b], -order[b][a]) << "seed " << seed << ": " << managers[a]->ManagerID()
                                                     << " and " << managers[b]->ManagerID();
                for (int c = 0; c < COUNT; ++c)
                {
                    if (order[a][b] < 0 && order[b][c] < 0)
                    {
                        ASSERT_LT(order[a][c], 0) << "seed " << seed << ": before is not transitive";
                    }
                    // Ties must chain as well. If a ties with b and b with c, but a comes before
                    // c, std::sort has no consistent order to produce.
                    if (order[a][b] == 0 && order[b][c] == 0)
                    {
                        ASSERT_EQ(order[a][c], 0) << "seed " << seed << ": equality is not transitive";
                    }
                }
            }
        }
        // Drops the generated records, whose names never start with "mgr_", so that the next seed
        // does not inherit owners from this one.
        RunCommand("team['Map_001']['managers']['data'] = {k: v for k, v in "
                   "team['Map_001']['managers']['data'].items() if k.startswith('mgr_')}");
    }
    Manager::SortForward = true;
    Manager::SortStation = nullptr;
}
// A list's keys are read with one question for all of a map's records; each key must be what the
// manager's own nodes read, whatever the records hold (odd stations and levels read node by node).
TEST_F(ManagersTest, KeysReadForAListAreTheKeysEachManagerReadsAlone)
{
    RunCommand(R"(
data = team['Map_001']['managers']['data']
records = {
    'plain_bar': {'station_info': ['Bar', 0], 'level': 3},
    'plain_free': {'station_info': ['', -1], 'level': 1},
    'no_level': {'station_info': ['MovieTheater', 0]},
    'float_level': {'station_info': ['', -1], 'level': 2.7},
    'bool_level': {'station_info': ['GiftShop', 0], 'level': True},
    'null_level': {'station_info': ['', -1], 'level': None},
    'number_station': {'station_info': [5, 0], 'level': 2},
    'null_station': {'station_info': [None, 0], 'level': 2},
    'empty_info': {'station_info': [], 'level': 4},
    'no_info': {'level': 2},
    'empty_text_level': {'station_info': ['Bar', 0], 'level': ''},
    'text_level': {'station_info': ['Bar', 0], 'level': '7'},
}
for name, record in records.items():
    data[name] = record
team['GlobalManagers']['global_one'] = {'station_info': ['', -1], 'level': 5, 'dupes': 0})");
    // The position matters: the checks at the end of the loop pick entries 0, 1, 12 and 13, which
    // are plain_bar, plain_free, global_one and not_owned. "not_owned" deliberately has no record.
    const char* ids[] = {"plain_bar",      "plain_free",  "no_level",    "float_level", "bool_level",
                         "null_level",     "number_station", "null_station", "empty_info", "no_info",
                         "empty_text_level", "text_level",  "global_one",  "not_owned"};
    // Owns the managers while the list holds plain pointers to them. The pointers stay valid when
    // this vector grows, because only the unique_ptrs move, not the managers.
    std::vector<std::unique_ptr<Manager>> owned;
    std::vector<const Manager*> list;
    for (const char* id : ids)
    {
        owned.push_back(std::make_unique<Manager>(
            *m_Map, id,
            QSDK::JSONNode::ParseJSON(
                R"({"PortraitID": "p", "Power": "speed_boost", "Prefs": ["Food"], "Rarity": "Common", "Voice": "Male"})")));
        list.push_back(owned.back().get());
    }
    list.push_back(&Get("mgr_ava"));
    // A null entry must neither fail nor shift the others: it has to yield a default key at its
    // own position.
    list.push_back(nullptr);
    // The plain records are answered in the one question; the others are left to their nodes.
    const std::string text = Call("GetManagerSortRecords", {"Map_001"}).GetString();
    // A line holds the id, the station and the level, separated by tabs. A manager without a
    // station leaves the middle field empty, hence the two tabs in a row.
    for (const char* line : {"plain_bar\tBar\t3", "plain_free\t\t1"})
        EXPECT_NE(text.find(std::string(line)), std::string::npos) << line << " in " << text;
    for (const char* left : {"no_level", "float_level", "bool_level", "null_level", "number_station",
                             "null_station", "empty_info", "no_info", "empty_text_level", "text_level",
                             "global_one"})
        EXPECT_EQ(text.find(left), std::string::npos) << left << " in " << text;
    // Both rounds are needed because the key also records whether there is a sort station and
    // whether the manager likes it.
    for (const bool withStation : {false, true})
    {
        Manager::SortStation = withStation ? m_Map->GetStation("Bar") : nullptr;
        const std::vector<Manager::SortKey> keys = Manager::GetSortKeys(list);
        ASSERT_EQ(keys.size(), list.size());
        // Compared field by field, with the manager's id as the message, so a failure names both
        // the record and the part of the key that differs.
        for (std::size_t i = 0; i < list.size(); ++i)
        {
            const Manager::SortKey alone = list[i] != nullptr ? list[i]->GetSortKey() : Manager::SortKey();
            const std::string id = list[i] != nullptr ? list[i]->ManagerID() : "no manager";
            EXPECT_EQ(keys[i].m_Manager, alone.m_Manager) << id;
            EXPECT_EQ(keys[i].m_Owned, alone.m_Owned) << id;
            EXPECT_EQ(keys[i].m_StandsNowhere, alone.m_StandsNowhere) << id;
            EXPECT_EQ(keys[i].m_LikesOwnStation, alone.m_LikesOwnStation) << id;
            EXPECT_EQ(keys[i].m_LikesSortStation, alone.m_LikesSortStation) << id;
            EXPECT_EQ(keys[i].m_HasSortStation, alone.m_HasSortStation) << id;
            EXPECT_EQ(keys[i].m_Level, alone.m_Level) << id;
            EXPECT_EQ(keys[i].m_Title, alone.m_Title) << id;
        }
        // The plain records read as they are.
        EXPECT_EQ(keys[0].m_Level, 3);
        EXPECT_FALSE(keys[0].m_StandsNowhere);
        EXPECT_TRUE(keys[0].m_LikesOwnStation) << "the bar serves food";
        EXPECT_TRUE(keys[1].m_StandsNowhere);
        EXPECT_EQ(keys[12].m_Level, 5) << "a cross-map manager's level is asked of the SDK";
        EXPECT_FALSE(keys[13].m_Owned);
        // A station holding a tab would break the lines: such a team is answered nothing, and read
        // node by node.
        if (!withStation)
        {
            // The doubled backslash reaches Python as \t and becomes a real tab, which would split
            // this record into four fields instead of three. It is added at the end of the first
            // round and left in place, so the second round gets no answer for the list and checks
            // that reading node by node yields the same keys.
            RunCommand("team['Map_001']['managers']['data']['tab_station'] = "
                       "{'station_info': ['Bar\\there', 0], 'level': 2}");
            EXPECT_EQ(Call("GetManagerSortRecords", {"Map_001"}).GetString(), "");
        }
    }
    Manager::SortStation = nullptr;
    // Restores the team to the managers it had before; the None given to pop keeps a missing
    // global record from raising an error.
    RunCommand("team['Map_001']['managers']['data'] = {k: v for k, v in "
               "team['Map_001']['managers']['data'].items() if k.startswith('mgr_')}\n"
               "team['GlobalManagers'].pop('global_one', None)");
}
} // namespace

namespace
{
// The one question for a list's records may be answered from what the script kept: a grid sorted
// again after a change of the team must see the change.
TEST_F(ManagersTest, KeysReadForAListFollowTheTeamBetweenSorts)
{
    // mgr_ava is listed twice, as the first and last entry; the checks read the first.
    const std::vector<const Manager*> list = {&Get("mgr_ava"), &Get("mgr_bo"), &Get("mgr_cy"), &Get("mgr_ava")};
    // Asks for the keys of the whole list anew at each call, as sorting a grid again would, so an
    // answer kept from the call before would show up as a stale level or station.
    const auto keyOfAva = [&list] { return Manager::GetSortKeys(list).front(); };
    RunCommand("team['Map_001']['managers']['data']['mgr_ava']['station_info'] = ['', -1]\n"
               "team['Map_001']['managers']['data']['mgr_ava']['level'] = 1");
    // Fatal, because the changes below prove nothing unless the starting level and station are as
    // written.
    ASSERT_EQ(keyOfAva().m_Level, 1);
    ASSERT_TRUE(keyOfAva().m_StandsNowhere);
    // The team is changed in the script without raising any event, so the new level has to be
    // noticed by the question itself.
    RunCommand("team['Map_001']['managers']['data']['mgr_ava']['level'] = 4");
    EXPECT_EQ(keyOfAva().m_Level, 4) << "a level changed between two sorts";
    RunCommand("team['Map_001']['managers']['data']['mgr_ava']['station_info'] = ['Bar', 0]");
    EXPECT_FALSE(keyOfAva().m_StandsNowhere) << "a station changed between two sorts";
}
} // namespace
