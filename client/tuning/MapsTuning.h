#pragma once

// MapsTuning: the client's typed view of the maps. The script decides which map is current and is
// asked at every query (never cached); for the current map one MapsTuning::Map record is built from
// tuning and the player document and kept as CurrentMap. Stations, upgrades and managers of the map
// are reached through that record.
//
//   MapsTuning::SetCurrentMap();                               // boot flow and map loader
//   std::shared_ptr<MapsTuning::Map> map = MapsTuning::CurrentMap();
//   if (const auto* station = map->Stations().Find("MovieTheater")) ...
//
// Class-wide state only; main thread only.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vantor
{
struct FMODParameter;
}

class MapsTuning
{
public:
    class Map;
    class Station;
    class StationReference;
    class Upgrade;
    class Manager;
    class ManagerStatsScope;
    class ManagerLevel;
    class ManagerPower;
    class ManagerRarity;
    class Preference;

    MapsTuning() = delete;

    // The keys of a map's "Stations" that are not station ids (keys beginning with "_" are dropped too).
    static const std::vector<std::string> IGNOR_KEYS;

    // Station and upgrade tuning keys and text id parts.
    static constexpr std::string_view STATION_MINMAX_KEY = "MinMax";
    static constexpr std::string_view STATION_COST_KEY = "Costs";
    static constexpr std::string_view STATION_UPGRADES_KEY = "Upgrades";
    static constexpr std::string_view TAGS = "Tags";
    static constexpr std::string_view STATION_VIUALS = "station_visuals";
    static constexpr std::string_view UPGRADE_ORDER = "UpgradeOrder";
    static constexpr std::string_view DURATION = "duration";
    static constexpr std::string_view DURATION_INCREASE = "duration_delta";
    static constexpr std::string_view VALUE = "value";
    static constexpr std::string_view VALUE_INCREASE = "value_delta";
    static constexpr std::string_view CAPACITY = "capacity";
    static constexpr std::string_view CAPACITY_INCREASE = "capacity_delta";
    static constexpr std::string_view EFFICIENCY = "efficiency";
    static constexpr std::string_view DURATION_CAP = "Duration";
    static constexpr std::string_view VALUE_CAP = "Value";
    static constexpr std::string_view CAPACITY_CAP = "Capacity";
    static constexpr std::string_view TITLE_ID = "TITLE";
    static constexpr std::string_view SHORT_ID = "SHORT";
    static constexpr std::string_view DESCRIPTION_ID = "DESC";

    // Manager tuning and team-document keys, and the script functions of managers.
    static constexpr std::string_view MANAGERS_TUNING = "managers";
    static constexpr std::string_view MANAGERS = "Managers";
    static constexpr std::string_view PRE_SORTED = "PreSorted";
    static constexpr std::string_view RARITY = "Rarity";
    static constexpr std::string_view PORTRAIT_ID = "PortraitID";
    static constexpr std::string_view POWER = "Power";
    static constexpr std::string_view PREFS = "Prefs";
    static constexpr std::string_view VOICE = "Voice";
    static constexpr std::string_view AUDIO_PARAMETERS = "AudioParameters";
    static constexpr std::string_view GENDER = "Gender";
    static constexpr std::string_view CLASS = "Class";
    static constexpr std::string_view MANAGERS_TEAMDOC = "managers";
    static constexpr std::string_view DATA_TEAMDOC = "data";
    static constexpr std::string_view GLOBAL_MANAGER = "GlobalManagers";
    static constexpr std::string_view STATION_INFO = "station_info";
    static constexpr std::string_view DUPES = "dupes";
    static constexpr std::string_view LEVEL = "level";
    static constexpr std::string_view MAX_LEVEL = "max_level";
    static constexpr std::string_view PREF_SATISFIED = "pref_satisfied";
    static constexpr std::string_view ASSIGNED = "assigned";
    static constexpr std::string_view POWER_STARTTIME = "power_starttime";
    static constexpr std::string_view POWER_ENDTIME = "power_endtime";
    static constexpr std::string_view POWER_COOLDOWN_STARTTIME = "power_cooldown_starttime";
    static constexpr std::string_view POWER_COOLDOWN_ENDTIME = "power_cooldown_endtime";
    static constexpr int DUPES_REQUIRED_INDEX = 5;
    static constexpr int RARITY_MAX_LEVEL_INDEX = 0;
    static constexpr int RARITY_BASE_BENEFIT_INDEX = 1;
    static constexpr int RARITY_PREFERENCE_BENEFIT_INDEX = 2;
    static constexpr std::string_view NAME_ID = "NAME";
    static constexpr std::string_view MANAGER_DESCRIPTION_ID = "DESC";
    static constexpr std::string_view GET_MANAGER_STAT = "GetManagerStat";
    static constexpr std::string_view COMMAND_ASSIGN_MANAGER = "CommandAssignManager";
    static constexpr std::string_view COMMAND_UNASSIGN_MANAGER = "CommandUnassignManager";
    static constexpr std::string_view CAN_LEVEL_MANAGER = "CanLevelUpManager";
    static constexpr std::string_view GET_MANAGER_POWER_STATS = "GetStationStatsImpactedByManagers";

    // Current-map queries: each one a script call, never cached.
    static std::string CurrentMapDataID();
    static std::string CurrentMapTuningID();
    static std::string CurrentMapSceneID();
    static bool CurrentMapInChallengeMode();
    static bool CurrentMapInEvent();
    static bool CurrentMapIsExpiredEvent();
    static bool CurrentMapIsExpiredChallenge();
    static std::string LastNonEventMapDataID();
    // Tuning "game" -> "starting_map".
    static std::string StartingMap();
    // Whether a record is cached for the script's current data key.
    static bool CurrentMapDataValid();

    // The current record; null until the first SetCurrentMap. The game sets it only through
    // SetCurrentMap; the setter exists for the end of a session (null lets the record go).
    static const std::shared_ptr<Map>& CurrentMap();
    static void CurrentMap(std::shared_ptr<Map> map);
    // Makes the record of the script's current map the current record (built on first use).
    static void SetCurrentMap();
    // The cached record of the data key, built on first use. The cache is keyed by the data key
    // alone: a cached record is returned unchanged even for other tuning or scene keys.
    static std::shared_ptr<Map> GetMap(const std::string& dataKey, const std::string& tuningKey,
                                       const std::string& sceneKey);
    // The station ids of a map's tuning, without the instance-count test.
    static std::vector<std::string> GetStationIDs(std::string_view tuningKey);
    // Owned instances of one station / of all stations on the current map (player document).
    static int StationOwned(std::string_view stationID);
    static int AllStationOwned();
    // Upgrade levels bought on the current map, over every instance of every station.
    static int UpgradesBought();
    // Unsubscribes and drops every cached record. CurrentMap keeps its value until the next
    // SetCurrentMap.
    static void Clean();

    // The audio parameter tables (tuning "game" -> "AudioParameters"), built on first use and kept
    // for the process; null for a key the table lacks.
    static const Vantor::FMODParameter* VoiceParameter(std::string_view voiceKey);
    static const Vantor::FMODParameter* RarityParameter(std::string_view rarityID);

private:
    static std::map<std::string, std::shared_ptr<Map>, std::less<>>& MapTunings();
    static std::shared_ptr<Map>& CurrentMapSlot();
};
