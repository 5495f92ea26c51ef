#pragma once

// MapsTuning::Map: the record of one map (data key, tuning key, scene key) with its stations, the
// manager tables and the served-customer counters. Owned by the MapsTuning cache (and by
// MapsTuning::CurrentMap while current) through shared pointers, so that settings that outlive it
// can hold it weakly (MapsTuning::StationReference); its station, upgrade and manager records point
// back to it. While subscribed it refreshes its manager sets and power data on the manager events and
// reloads its counters after offline earnings; Refresh (or destruction) unsubscribes it.

#include "tuning/MapsTuning.h"
#include "tuning/maps/ManagerLevel.h"
#include "tuning/maps/OrderedDictionary.h"

#include "core/EventManager.h"
#include "qsdk/JSONNode.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace GameEvents
{
struct ManagersDataChanged;
struct ManagerAvailabilityChanged;
struct PostOfflineEarnings;
} // namespace GameEvents

class MapsTuning::Map : public std::enable_shared_from_this<MapsTuning::Map>
{
public:
    Map(std::string dataKey, std::string tuningKey, std::string sceneKey);
    ~Map();
    Map(const Map&) = delete;
    Map& operator=(const Map&) = delete;

    const std::string& MapDataID() const { return m_MapDataID; }
    const std::string& MapTuningID() const { return m_MapTuningID; }
    const std::string& MapSceneID() const { return m_MapSceneID; }
    const OrderedDictionary<std::unique_ptr<Station>>& Stations() const { return m_Stations; }
    const Station* GetStation(std::string_view stationID) const;
    const std::string& MovieGenreOverride() const { return m_MovieGenreOverride; }

    // Served-customer counters: 0 / none until the first reload.
    int NumberOfCustomersServed() const { return m_NumberOfCustomersServed; }
    int NumberOfSpecialCustomersServed() const { return m_NumberOfSpecialCustomersServed; }
    const std::optional<std::map<std::string, int>>& NumberOfMoviesShown() const
    {
        return m_NumberOfMoviesShown;
    }
    const std::optional<std::map<std::string, int>>& NumberOfCustomersInStation() const
    {
        return m_NumberOfCustomersInStation;
    }
    // Setters raise their update event only when a stored count changes (a new key raises nothing).
    void SetCustomersServed(int count);
    void SetSpecialCustomersServed(int count);
    void SetMoviesShown(const std::string& genreKey, int count);
    void SetCustomersInStation(const std::string& stationID, int count);
    // Developer hooks; they change nothing.
    void DebugAddMoviesShown(int count);
    void DebugAddCustomersServed(int count);
    void DebugAddSpecialCustomersServed(int count);

    // Tuning "station_visuals" -> "StationOrder", or the event map's own order while on an event map.
    QSDK::JSONNode StationOrder() const;
    QSDK::JSONNode GetStationStatsOrder(std::string_view key) const;
    // unlocked / total as single-precision floats; 0 (never NaN) when total is 0.
    float StationsProgress(std::int64_t& unlocked, std::int64_t& total) const;
    float UpgradesProgress(std::int64_t& unlocked, std::int64_t& total) const;
    // Removes the record's subscriptions.
    void Refresh();
    bool IsSubscribed() const { return m_listeners.has_value(); }

    // Manager side.
    const std::vector<ManagerLevel>& ManagerLevels() const { return m_ManagerLevels; }
    const OrderedDictionary<std::unique_ptr<ManagerPower>>& ManagerPowers() const { return m_ManagerPowers; }
    const OrderedDictionary<std::unique_ptr<ManagerRarity>>& ManagerRarities() const
    {
        return m_ManagerRarities;
    }
    const OrderedDictionary<std::unique_ptr<Manager>>& Managers() const { return m_Managers; }
    Manager* GetManager(std::string_view managerID) const;
    const std::set<std::string, std::less<>>& AssignedManagerIDs() const { return m_AssignedManagerIDs; }
    const std::set<const Manager*>& OwnedManagers() const { return m_OwnedManagers; }
    const std::vector<Manager*>& ManagerList() const { return m_ManagerList; }
    // Rebuilds the display list and the owned and assigned sets, then the power data.
    void UpdateManagerList();
    // Asks the script for the power data of the map's managers and keeps it.
    QSDK::JSONNode UpdateManagersBoosts();
    // The multipliers that active manager powers put on that instance's figures.
    QSDK::JSONNode GetPowersImpactingStation(std::string_view stationID, int stationIndex) const;
    std::vector<std::string> GetAllOwnedManagerIDs() const;

private:
    void OnManagersDataChanged(const GameEvents::ManagersDataChanged& e);
    void OnManagerAvailabilityChanged(const GameEvents::ManagerAvailabilityChanged& e);
    void OnPostOfflineEarnings(const GameEvents::PostOfflineEarnings& e);
    void ReadManagerLevels();
    void ReadManagerPowers();
    void ReadManagerRarities();

    std::string m_MapDataID;
    std::string m_MapTuningID;
    std::string m_MapSceneID;
    OrderedDictionary<std::unique_ptr<Station>> m_Stations;
    std::vector<ManagerLevel> m_ManagerLevels;
    OrderedDictionary<std::unique_ptr<ManagerPower>> m_ManagerPowers;
    OrderedDictionary<std::unique_ptr<ManagerRarity>> m_ManagerRarities;
    OrderedDictionary<std::unique_ptr<Manager>> m_Managers;
    std::set<std::string, std::less<>> m_AssignedManagerIDs;
    std::set<const Manager*> m_OwnedManagers;
    std::vector<Manager*> m_ManagerList;
    int m_NumberOfCustomersServed = 0;
    int m_NumberOfSpecialCustomersServed = 0;
    std::optional<std::map<std::string, int>> m_NumberOfMoviesShown;
    std::optional<std::map<std::string, int>> m_NumberOfCustomersInStation;
    std::string m_MovieGenreOverride;
    QSDK::JSONNode m_ManagersBoostData;
    std::optional<std::vector<EventManager::EventListenerHandle>> m_listeners;
};
