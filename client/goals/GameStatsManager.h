#pragma once

// GameStatsManager: the client's mirror of the current map's station holdings (built copies of every
// station and the bought level of each upgrade of each copy) and of the game stats it keeps in step with
// the script. Station and manager quests read the mirror instead of asking the script each time. State is
// class-wide; Initialize rebuilds it for the current map (boot and every map switch), and station
// purchases and upgrades keep it current through GameEvents::GameStatsUpdateStationEvent, which the
// UpdateStationEvent constructor raises before the station update itself is heard.

#include "core/EventManager.h"

#include <map>
#include <string>
#include <vector>

namespace GameEvents
{
struct GameStatsUpdateStationEvent;
}

class GameStatsManager
{
public:
    // The stats mirrored to the script; a stat's key there is its enumerator's name.
    enum class GameStat : int
    {
        None = -1,
        UniqueStationCount = 0,
    };

    // One built copy of a station: upgrade key -> stored level (bought level - 1; a key is absent until
    // the upgrade is bought).
    struct StationStats
    {
        std::string station_id;
        int station_index = 0;
        std::map<std::string, int> upgrade_levels;
    };

    GameStatsManager() = delete;

    static void Initialize();
    static int InitializeCount() { return s_InitializeCount; }

    static void SetLocalStatValue(GameStat stat, float value);
    // Adds to the local value only when the stat has an entry; the script is told in either case.
    static void IncrementLocalStatValue(GameStat stat, float value);
    static void DecrementLocalStatValue(GameStat stat, float value);
    static float GetLocalStatValue(GameStat stat);
    static std::string StatName(GameStat stat);

    // Built copies of the station; 0 for a station id without an entry.
    static int GetStationCount(const std::string& station_id);
    static int GetAllStationsCount();
    // The bought level (stored + 1); 0 when the copy or the upgrade key is missing.
    static int GetStationUpgradeLevel(const std::string& station_id, int index,
                                      const std::string& upgradeKey);
    // Sum of the bought levels of every upgrade of the copy; 0 when the copy is missing.
    static int GetStationUpgradesCount(const std::string& station_id, int index);
    static int GetStationUpgradesTotalCount(const std::string& station_id);
    // The copies of a station, or null for a station id without an entry.
    static const std::vector<StationStats>* GetStationCopies(const std::string& station_id);

    // Drops the mirror and the update listener (end of a test's runtime).
    static void ResetForTests();

private:
    static void OnUpdateStation(const GameEvents::GameStatsUpdateStationEvent& e);
    static const StationStats* FindCopy(const std::string& station_id, int index);

    static inline int s_InitializeCount = 0;
    static inline std::map<std::string, std::vector<StationStats>> m_stationDict;
    static inline std::map<GameStat, float> m_statsDict;
    static inline bool m_FirstInitialize = true;
    static inline EventManager::EventListenerHandle s_UpdateHandle;
};
