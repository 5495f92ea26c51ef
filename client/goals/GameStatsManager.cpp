/*
 * Mirrors the script's game stats and the upgrade levels of each owned station copy, so that
 * screens can read them without a script call. Initialize rebuilds both maps from the script, and
 * afterwards station update events patch one copy at a time. Stat writes go to the local map and
 * to the script together. Before Initialize, the lookups find nothing and give 0 or null.
 */
#include "goals/GameStatsManager.h"
#include "goals/GoalJSON.h"

#include "core/GameDebug.h"
#include "core/GameEvents/StationEvents.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"

#include <array>

namespace
{
// Initialize loads just the stats listed here, so a new GameStat needs an entry here as well as a
// name in StatName.
constexpr std::array ALL_STATS{GameStatsManager::GameStat::UniqueStationCount};

QSDK::JSONNode CallForNode(const char* function)
{
    return GoalJSON::Node(QSDK::Plugin::CallQSDKFunction(function).GetJSONNode());
}

// Reads one copy's upgrades as key to stored level. Stored levels count from 0, and the getters
// add 1. Anything but an object gives an empty map.
std::map<std::string, int> LevelsOf(const QSDK::JSONNode& copy)
{
    std::map<std::string, int> levels;
    if (!copy.IsObject())
        return levels;
    for (const std::string& key : copy.GetKeys())
        levels[key] = static_cast<int>(GoalJSON::Whole(copy.Get(key)));
    return levels;
}
} // namespace

// The returned text is the key under which the script stores the stat, so changing it would lose
// the link to saved values.
std::string GameStatsManager::StatName(GameStat stat)
{
    switch (stat)
    {
    case GameStat::UniqueStationCount:
        return "UniqueStationCount";
    case GameStat::None:
        break;
    }
    return "None";
}

// Can run repeatedly; both maps are emptied first, so nothing from the previous map remains.
void GameStatsManager::Initialize()
{
    ++s_InitializeCount;
    m_stationDict.clear();
    m_statsDict.clear();

    const QSDK::JSONNode stats = CallForNode("GetStats");
    for (GameStat stat : ALL_STATS)
    {
        const std::string name = StatName(stat);
        float value = 0.0f;
        // A stat the script does not hold yet is created there with 0, so both sides start from
        // the same value.
        if (stats.IsObject() && stats.HasKey(name))
            value = static_cast<float>(GoalJSON::Number(stats.Get(name)));
        else
            QSDK::Plugin::CallQSDKFunction("SetGameStat", name, 0.0);
        m_statsDict[stat] = value;
    }

    const QSDK::JSONNode team = CallForNode("GetStationTeamData");
    const QSDK::JSONNode list = CallForNode("GetStationListDataForMap");
    int unique = 0;
    if (list.IsObject())
    {
        for (const std::string& stationID : list.GetKeys())
        {
            // Stations whose second MinMax value is 0 or less are left out: [0, 3] is kept, [0, 0]
            // is not. A left-out station has no entry at all, and OnUpdateStation rejects updates
            // for it.
            if (GoalJSON::Whole(list.Get({stationID, "MinMax", 1})) <= 0)
                continue;
            std::vector<StationStats> copies;
            const QSDK::JSONNode owned = team.Get(stationID);
            if (owned.IsArray())
                for (std::int64_t i = 0; i < owned.GetChildCount(); ++i)
                    copies.push_back({stationID, static_cast<int>(i), LevelsOf(owned.Get(i))});
            if (!copies.empty())
                ++unique;
            // A station without copies still gets an entry with an empty list. OnUpdateStation
            // needs that entry to add the first copy later.
            m_stationDict[stationID] = std::move(copies);
        }
    }
    // Counts stations with at least one copy and replaces the value loaded above. Three listed
    // stations with 2, 0 and 1 copies give 2.
    SetLocalStatValue(GameStat::UniqueStationCount, static_cast<float>(unique));

    // The bus belongs to the engine runtime, so the listener is made again when a new runtime has
    // dropped it (in the game's one process this is the first initialisation only).
    if (m_FirstInitialize || !s_UpdateHandle.IsSubscribed())
        s_UpdateHandle = EventManager::AddListener<GameEvents::GameStatsUpdateStationEvent>(
            EventManager::EventDelegate<GameEvents::GameStatsUpdateStationEvent>(
                &GameStatsManager::OnUpdateStation));

    // Sent last, after the stat values have been written to the script.
    QSDK::Plugin::CallQSDKFunction("CommandInitializeGameStats");
    m_FirstInitialize = false;
}

// Creates the local entry if there is none, unlike the increment and decrement below.
void GameStatsManager::SetLocalStatValue(GameStat stat, float value)
{
    m_statsDict[stat] = value;
    QSDK::Plugin::CallQSDKFunction("SetGameStat", StatName(stat), static_cast<double>(value));
}

// The local value changes only if the stat is already loaded, but the script is told in either
// case.
void GameStatsManager::IncrementLocalStatValue(GameStat stat, float value)
{
    if (auto found = m_statsDict.find(stat); found != m_statsDict.end())
        found->second += value;
    QSDK::Plugin::CallQSDKFunction("IncrementGameStat", StatName(stat), static_cast<double>(value));
}

void GameStatsManager::DecrementLocalStatValue(GameStat stat, float value)
{
    if (auto found = m_statsDict.find(stat); found != m_statsDict.end())
        found->second -= value;
    QSDK::Plugin::CallQSDKFunction("DecrementGameStat", StatName(stat), static_cast<double>(value));
}

float GameStatsManager::GetLocalStatValue(GameStat stat)
{
    const auto found = m_statsDict.find(stat);
    return found == m_statsDict.end() ? 0.0f : found->second;
}

// Null means the station is not listed for the map; an empty list means it is listed but not
// owned. The pointer refers to the manager's own data, so it must not be kept across Initialize,
// which clears the map.
const std::vector<GameStatsManager::StationStats>*
GameStatsManager::GetStationCopies(const std::string& station_id)
{
    const auto found = m_stationDict.find(station_id);
    return found == m_stationDict.end() ? nullptr : &found->second;
}

// Searches by the index each copy carries, not by list position, because the two can differ once
// an update has added a copy past a gap.
const GameStatsManager::StationStats* GameStatsManager::FindCopy(const std::string& station_id, int index)
{
    const auto* copies = GetStationCopies(station_id);
    if (copies == nullptr)
        return nullptr;
    for (const StationStats& copy : *copies)
        if (copy.station_index == index)
            return &copy;
    return nullptr;
}

int GameStatsManager::GetStationCount(const std::string& station_id)
{
    const auto* copies = GetStationCopies(station_id);
    return copies == nullptr ? 0 : static_cast<int>(copies->size());
}

int GameStatsManager::GetAllStationsCount()
{
    int count = 0;
    for (const auto& [stationID, copies] : m_stationDict)
        count += static_cast<int>(copies.size());
    return count;
}

// Gives 0 for an upgrade not bought, or for an unknown station or copy, and otherwise the stored
// level plus one. A stored 0 therefore reads as 1, which keeps it apart from a missing key.
int GameStatsManager::GetStationUpgradeLevel(const std::string& station_id, int index,
                                             const std::string& upgradeKey)
{
    const StationStats* copy = FindCopy(station_id, index);
    if (copy == nullptr)
        return 0;
    const auto found = copy->upgrade_levels.find(upgradeKey);
    return found == copy->upgrade_levels.end() ? 0 : found->second + 1;
}

// Adds up the levels as GetStationUpgradeLevel reports them: stored levels 0 and 2 give 1 + 3 = 4.
int GameStatsManager::GetStationUpgradesCount(const std::string& station_id, int index)
{
    const StationStats* copy = FindCopy(station_id, index);
    if (copy == nullptr)
        return 0;
    int count = 0;
    for (const auto& [key, stored] : copy->upgrade_levels)
        count += stored + 1;
    return count;
}

int GameStatsManager::GetStationUpgradesTotalCount(const std::string& station_id)
{
    int count = 0;
    if (const auto* copies = GetStationCopies(station_id))
        for (const StationStats& copy : *copies)
            count += GetStationUpgradesCount(station_id, copy.station_index);
    return count;
}

// Refreshes one copy from the script's current team data; the event supplies only the station id
// and index. A station that is not listed is logged and ignored.
void GameStatsManager::OnUpdateStation(const GameEvents::GameStatsUpdateStationEvent& e)
{
    const QSDK::JSONNode team = CallForNode("GetStationTeamData");
    const auto found = m_stationDict.find(e.m_StationId);
    if (found == m_stationDict.end())
    {
        GameDebug::LogError(
            "UpdateStation========= station id doesn't exist already in the dict. Something is wrong!");
        return;
    }
    std::vector<StationStats>& copies = found->second;
    const QSDK::JSONNode element = team.Get({e.m_StationId, e.m_StationIndex});
    StationStats* copy = nullptr;
    // A copy is looked up by the index it carries: a list with a gap (an update past the listed copies)
    // must never give this copy's levels to the one at that position.
    for (StationStats& listed : copies)
        if (listed.station_index == e.m_StationIndex)
            copy = &listed;
    if (copy == nullptr)
    {
        // Only a new copy with index 0 raises the number of unique stations; further copies of the
        // same station leave it unchanged.
        if (e.m_StationIndex == 0)
            IncrementLocalStatValue(GameStat::UniqueStationCount, 1.0f);
        copies.push_back({e.m_StationId, e.m_StationIndex, {}});
        // Taken after the push, since growing the vector may move its elements and would leave an
        // earlier pointer dangling.
        copy = &copies.back();
    }
    // Levels are merged: keys in the new data overwrite, keys missing from it keep their old
    // level. If the script has no object for this copy, nothing changes.
    for (const auto& [key, level] : LevelsOf(element))
        copy->upgrade_levels[key] = level;
}

// Restores the state before the first Initialize. The listener is removed as well, so that the
// next Initialize, seeing m_FirstInitialize set, adds a single new one.
void GameStatsManager::ResetForTests()
{
    s_InitializeCount = 0;
    m_stationDict.clear();
    m_statsDict.clear();
    m_FirstInitialize = true;
    s_UpdateHandle.Remove();
}
