#include "support/GoalsTestWorld.h"

#include "core/GameDebug.h"
#include "core/GameEvents/StationEvents.h"
#include "goals/GameStatsManager.h"

#include <gtest/gtest.h>

namespace
{
using Stat = GameStatsManager::GameStat;

class GameStatsTest : public GoalsTest::GoalsWorld
{
protected:
    double ScriptStat(const std::string& name)
    {
        return Call("GetStats").GetJSONNode().Get(name).GetDouble();
    }
};

// The mirror after initialisation: copies, stored levels read as bought levels, absent copies and keys.
TEST_F(GameStatsTest, TheMirrorReadsCopiesAndBoughtLevels)
{
    // The theater starts with one copy whose Seats is stored 0 (level 1); the map offers no second
    // theater copy yet, and the washroom is offered ([0, 1]) but not built.
    RunCommand("team['Map_001']['Stations']['MovieTheater'].append({'Seats': 2})");
    GameStatsManager::Initialize();
    struct Case
    {
        const char* name;
        int got;
        int want;
    };
    const Case cases[] = {
        {"theater copies", GameStatsManager::GetStationCount("MovieTheater"), 2},
        {"washroom offered, none built", GameStatsManager::GetStationCount("Washroom"), 0},
        {"a station of no map", GameStatsManager::GetStationCount("Bowling_On_Mars"), 0},
        {"stored 0 is level 1", GameStatsManager::GetStationUpgradeLevel("MovieTheater", 0, "Seats"), 1},
        {"stored 2 is level 3", GameStatsManager::GetStationUpgradeLevel("MovieTheater", 1, "Seats"), 3},
        {"an upgrade never bought", GameStatsManager::GetStationUpgradeLevel("MovieTheater", 1, "Screen"), 0},
        {"a copy past the built ones", GameStatsManager::GetStationUpgradeLevel("MovieTheater", 2, "Seats"),
         0},
        {"upgrades of copy 1", GameStatsManager::GetStationUpgradesCount("MovieTheater", 1), 3},
        {"upgrades of a missing copy", GameStatsManager::GetStationUpgradesCount("MovieTheater", 5), 0},
        {"upgrades of every copy", GameStatsManager::GetStationUpgradesTotalCount("MovieTheater"),
         GameStatsManager::GetStationUpgradesCount("MovieTheater", 0) + 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want) << c.name;
    // Every station the map starts with counts once towards the distinct stations, here and in the script.
    const float unique = GameStatsManager::GetLocalStatValue(Stat::UniqueStationCount);
    EXPECT_GT(unique, 1.0f);
    EXPECT_DOUBLE_EQ(ScriptStat("UniqueStationCount"), unique);
}

TEST_F(GameStatsTest, OnlyTheFirstCopyOfAStationRaisesTheDistinctCount)
{
    GameStatsManager::Initialize();
    const float before = GameStatsManager::GetLocalStatValue(Stat::UniqueStationCount);
    Buy("Bar");
    EXPECT_EQ(GameStatsManager::GetStationCount("Bar"), 1);
    EXPECT_FLOAT_EQ(GameStatsManager::GetLocalStatValue(Stat::UniqueStationCount), before + 1);
    EXPECT_DOUBLE_EQ(ScriptStat("UniqueStationCount"), before + 1);
    Buy("Bar");
    EXPECT_EQ(GameStatsManager::GetStationCount("Bar"), 2);
    EXPECT_FLOAT_EQ(GameStatsManager::GetLocalStatValue(Stat::UniqueStationCount), before + 1);
    EXPECT_DOUBLE_EQ(ScriptStat("UniqueStationCount"), before + 1);
    // An upgrade of the second copy reaches that copy only.
    Upgrade("Bar", 1, "Stools");
    EXPECT_EQ(GameStatsManager::GetStationUpgradeLevel("Bar", 1, "Stools"), 1);
    EXPECT_EQ(GameStatsManager::GetStationUpgradeLevel("Bar", 0, "Stools"), 0);
}

TEST_F(GameStatsTest, AnUpdateForAStationWithoutAnEntryIsRefusedAndChangesNothing)
{
    GameStatsManager::Initialize();
    const float before = GameStatsManager::GetLocalStatValue(Stat::UniqueStationCount);
    // Not a station of this map, and no station at all.
    for (const char* station : {"Bowling_On_Mars", ""})
    {
        EventManager::Raise(GameEvents::GameStatsUpdateStationEvent(station, 0, "", nullptr, false));
        EXPECT_EQ(GameStatsManager::GetStationCount(station), 0) << station;
    }
    EXPECT_FLOAT_EQ(GameStatsManager::GetLocalStatValue(Stat::UniqueStationCount), before);
}

// A copy listed past the others keeps its own index: its levels never go to the copy at that position.
TEST_F(GameStatsTest, AnUpdatePastTheListedCopiesAppendsACopyWithItsOwnIndex)
{
    GameStatsManager::Initialize();
    RunCommand("team['Map_001']['Stations']['MovieTheater'] += [{'Seats': 1}, {'Seats': 3}]");
    EventManager::Raise(GameEvents::GameStatsUpdateStationEvent("MovieTheater", 2, "Seats", nullptr, false));
    const auto* copies = GameStatsManager::GetStationCopies("MovieTheater");
    ASSERT_NE(copies, nullptr);
    ASSERT_EQ(copies->size(), 2u);
    EXPECT_EQ(copies->back().station_index, 2);
    EXPECT_EQ(GameStatsManager::GetStationUpgradeLevel("MovieTheater", 2, "Seats"), 4);
    EXPECT_EQ(GameStatsManager::GetStationUpgradeLevel("MovieTheater", 1, "Seats"), 0);
    EXPECT_EQ(GameStatsManager::GetStationUpgradeLevel("MovieTheater", 0, "Seats"), 1);
}

TEST_F(GameStatsTest, AStatTheScriptLacksIsSentAsZeroThenAsCounted)
{
    // The script has no value before the first initialisation of the map.
    EXPECT_FALSE(Call("GetStats").GetJSONNode().HasKey("UniqueStationCount"));
    GameStatsManager::Initialize();
    EXPECT_DOUBLE_EQ(ScriptStat("UniqueStationCount"),
                     GameStatsManager::GetLocalStatValue(Stat::UniqueStationCount));
    GameStatsManager::SetLocalStatValue(Stat::UniqueStationCount, 7.0f);
    GameStatsManager::DecrementLocalStatValue(Stat::UniqueStationCount, 2.0f);
    EXPECT_FLOAT_EQ(GameStatsManager::GetLocalStatValue(Stat::UniqueStationCount), 5.0f);
    EXPECT_DOUBLE_EQ(ScriptStat("UniqueStationCount"), 5.0);
}
} // namespace
