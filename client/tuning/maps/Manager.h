#pragma once

// MapsTuning::Manager: a collectible manager as the current map sees it: tuning-derived portrait,
// power, preference tags, rarity and voice, plus ownership, position, level and power times read
// from the player document and the script at each call. Assigning, unassigning and levelling up
// are script commands followed by the game events the screens and stations listen to. Owned by
// its MapsTuning::Map, which keeps the record across rebuilds of its manager list.

#include "tuning/MapsTuning.h"
#include "tuning/maps/StationReference.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QSDK
{
class JSONNode;
}
class ServerTimer;

class MapsTuning::Manager
{
public:
    static constexpr std::string_view AllStationsPref = "All";

    // A fresh read of the manager's state ("GetManagerStat").
    struct ManagerStats
    {
        struct ManagerLevelProgress
        {
            int currentDupes = 0;
            int totalDupesRequired = 0;

            // currentDupes / totalDupesRequired in single precision; 0 when nothing is required.
            double Ratio() const;
        };

        int DupeCount = 0;
        int Level = 0;
        int MaxLevel = 0;
        int PrefSatisfied = 0;
        bool Assigned = false;
        std::int64_t PowerStartTime = 0;
        std::int64_t PowerEndTime = 0;
        std::int64_t PowerCooldownStartTime = 0;
        std::int64_t PowerCooldownEndTime = 0;
        std::string StationID;
        int StationIndex = -1;
        ManagerLevelProgress LevelProgress;
        double ActiveDuration = 0.0;

        bool BoostActive() const;
        bool CooldownActive() const;
        // Progress from the level reached towards the next one; (0, 0) below level 1 and from the
        // last level on.
        static ManagerLevelProgress GetLevelProgress(int level, int dupeCount,
                                                     const std::vector<ManagerLevel>& levels);
    };

    // The sort settings, set by the manager grid just before each sort. The sort station reads as
    // none once its map record is freed (MapsTuning::Clean, a map switch).
    static bool SortForward;
    static StationReference SortStation;

    Manager(Map& map, std::string managerID, const QSDK::JSONNode& tuning);

    const std::string& PortraitID() const { return m_PortraitID; }
    // Null (with an error logged at construction) when tuning names a power or rarity the map lacks.
    const ManagerPower* Power() const { return m_Power; }
    const std::vector<std::string>& Prefs() const { return m_Prefs; }
    const ManagerRarity* Rarity() const { return m_Rarity; }
    const std::string& Voice() const { return m_Voice; }
    bool New() const { return m_New; }
    void New(bool isNew) { m_New = isNew; }
    const std::string& ManagerID() const { return m_ManagerID; }
    Map& GetMap() const { return *m_Map; }

    std::string TitleID() const { return m_ManagerID + "_NAME"; }
    std::string DescriptionID() const { return m_ManagerID + "_DESC"; }
    std::string Title() const;
    std::string Description() const;
    std::string FirstName() const;
    std::string NameNewLine() const;
    const Vantor::FMODParameter* AudioParameter() const;

    // Owned globally or on the manager's map.
    bool Owned() const;
    // The station id and index where the manager stands; "" and -1 when nowhere.
    std::string GetStation(int& stationIndex) const;
    ManagerStats GetManagerStats() const;
    // The power's active time at the level after the given one (clamped to the levels it has).
    double GetNextManagerDurationStats(int level) const;
    double GetMaxManagerDurationStats() const;
    // Null for a manager not owned.
    std::unique_ptr<ServerTimer> GetBoostTimer() const;
    std::unique_ptr<ServerTimer> GetCooldownTimer() const;
    // Preference matches with the station's tags (1 for a manager who likes all stations).
    int LikesStation(const Station& station) const;

    void LevelUp();
    void AssignManager(const std::string& stationID, int stationIndex, bool autoAssigned);
    void UnassignManager(const std::string& replacingManagerID);
    // Negative when this manager sorts first.
    int CompareTo(const Manager& other) const;

    // What CompareTo reads of one manager, read once: a list sorts many managers on keys read once
    // each (with the sort settings of the moment) and the same order as CompareTo.
    struct SortKey
    {
        const Manager* m_Manager = nullptr;
        bool m_Owned = false;
        bool m_StandsNowhere = true;
        bool m_LikesOwnStation = false;
        // Whether a manager without a station likes the sort station (false when there is none).
        bool m_LikesSortStation = false;
        bool m_HasSortStation = false;
        int m_Level = 0;
        std::string m_Title;
        // The title with its letters folded to lower case, compared first.
        std::string m_FoldedTitle;
    };
    SortKey GetSortKey() const;
    // The keys of many managers, in their order, with the team document read once for them all: which
    // managers the team holds (its cross-map records and each map's records) is read once per map, and
    // each owned manager then reads only its own record. A manager may be null (its key stays empty).
    static std::vector<SortKey> GetSortKeys(const std::vector<const Manager*>& managers);
    static int CompareKeys(const SortKey& a, const SortKey& b);

private:
    double PowerDurationAtIndex(std::int64_t levelIndex) const;
    void RaiseAfterCommand(const QSDK::JSONNode& answer) const;

    std::string m_PortraitID;
    const ManagerPower* m_Power = nullptr;
    std::vector<std::string> m_Prefs;
    const ManagerRarity* m_Rarity = nullptr;
    std::string m_Voice;
    bool m_New = false;
    std::string m_ManagerID;
    Map* m_Map;
};
