/*
 * Builds one map's record from tuning and script answers, then keeps it current through events.
 * The constructor reads the stations, the level, power and rarity tables and the managers, and
 * then subscribes. UpdateManagerList creates each manager record once and on later calls only
 * sorts the records again into owned and other; between those calls the availability handler
 * adjusts the owned and assigned sets. The counters are loaded from the save state after offline
 * earnings and are otherwise moved by setters that raise events. m_Managers owns the manager
 * records; m_ManagerList and m_OwnedManagers merely point at them.
 */
#include "tuning/maps/Map.h"

#include "tuning/JSONNodeExtension.h"
#include "tuning/detail/Documents.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/ManagerLevel.h"
#include "tuning/maps/ManagerPower.h"
#include "tuning/maps/ManagerRarity.h"
#include "tuning/maps/Station.h"

#include "core/GameEvents/ManagerEvents.h"
#include "core/GameEvents/SimulationEvents.h"
#include "core/GameEvents/StationEvents.h"
#include "events/EventsManager.h"

#include "Engine/Debug.h"

#include <algorithm>
#include <cmath>
#include <utility>

using TuningDetail::CallScript;
using TuningDetail::IsBlank;
using TuningDetail::TeamDoc;
using TuningDetail::Tuning;

namespace
{
constexpr std::string_view MOVIES_SHOWN = "moviesShown";
constexpr std::string_view CUSTOMERS_IN = "CustomersIn";

// unlocked / total in single precision; a map or station with nothing to count is at 0, not NaN.
float Ratio(std::int64_t unlocked, std::int64_t total)
{
    if (total == 0)
        return 0.0F;
    // The casts come before the division: 3 of 4 gives 0.75, where integer division would give 0.
    return static_cast<float>(unlocked) / static_cast<float>(total);
}
} // namespace

MapsTuning::Map::Map(std::string dataKey, std::string tuningKey, std::string sceneKey)
    : m_MapDataID(std::move(dataKey)), m_MapTuningID(std::move(tuningKey)), m_MapSceneID(std::move(sceneKey))
{
    QSDK::JSONNode mapTuning = Tuning("maps").Get(m_MapTuningID);
    QSDK::JSONNode stations = mapTuning.Get("Stations");
    QSDK::JSONNode kinds = Tuning("stations");
    for (const std::string& stationID : JSONNodeExtension::GetKeysClean(stations, IGNOR_KEYS))
    {
        QSDK::JSONNode entry = stations.Get(stationID);
        // Only a station whose second min-max figure is above 0 gets a record; for any other,
        // GetStation returns null and the progress sums pass it by.
        if (entry.Get(STATION_MINMAX_KEY).Get(std::int64_t{1}).GetLong() > 0)
            m_Stations.Set(stationID,
                           std::make_unique<Station>(*this, stationID, kinds.Get(stationID), entry));
    }

    // The tables are read before UpdateManagerList, which hands this map to each new Manager, so
    // they are already filled if a manager looks at them.
    ReadManagerLevels();
    ReadManagerPowers();
    ReadManagerRarities();
    UpdateManagerList();

    // The optional doubles as the subscribed flag: IsSubscribed reports it, and Refresh returns
    // early when it is empty.
    if (!m_listeners)
    {
        m_listeners.emplace();
        m_listeners->push_back(EventManager::AddListener(this, &Map::OnManagersDataChanged));
        m_listeners->push_back(EventManager::AddListener(this, &Map::OnManagerAvailabilityChanged));
        m_listeners->push_back(EventManager::AddListener(this, &Map::OnPostOfflineEarnings));
    }

    m_MovieGenreOverride =
        mapTuning.HasKey("MovieGenreOverride") ? mapTuning.Get("MovieGenreOverride").GetString() : "";
}

MapsTuning::Map::~Map()
{
    // The bus holds this record's handlers; a record that goes away must not be called again.
    Refresh();
}

const MapsTuning::Station* MapsTuning::Map::GetStation(std::string_view stationID) const
{
    const auto* station = m_Stations.Find(stationID);
    // Find gives the address of the unique_ptr in the dictionary, so reaching the record takes a
    // second step. The map keeps ownership; callers only borrow the pointer.
    return station != nullptr ? station->get() : nullptr;
}

MapsTuning::Manager* MapsTuning::Map::GetManager(std::string_view managerID) const
{
    const auto* manager = m_Managers.Find(managerID);
    return manager != nullptr ? manager->get() : nullptr;
}

void MapsTuning::Map::ReadManagerLevels()
{
    // Cleared before the script is asked, so a null answer leaves an empty table and not the
    // previous one.
    m_ManagerLevels.clear();
    QSDK::JSONNode levels = CallScript("GetAllLevelInfo").GetJSONNode();
    if (levels == nullptr)
        return;
    std::int64_t total = 0;
    const std::int64_t count = levels.GetChildCount();
    for (std::int64_t i = 0; i < count; ++i)
    {
        QSDK::JSONNode row = levels.Get(i);
        ManagerLevel level;
        level.DurationMultiplier = row.Get(std::int64_t{0}).GetDouble();
        level.StrengthMultiplier = row.Get(std::int64_t{1}).GetDouble();
        level.CooldownMultiplier = row.Get(std::int64_t{2}).GetDouble();
        level.BaseBenefitMultiplier = row.Get(std::int64_t{3}).GetDouble();
        level.PrefsBonusMultiplier = row.Get(std::int64_t{4}).GetDouble();
        const std::int64_t dupes = row.Get(std::int64_t{DUPES_REQUIRED_INDEX}).GetLong();
        // Clamped before it is added, so the running total never falls from one level to the next:
        // -3 counts as 0 and 2000000 as 1000000.
        level.DupesRequired = std::clamp<std::int64_t>(dupes, 0, ManagerLevel::MAX_DUPES_REQUIRED);
        if (level.DupesRequired != dupes)
            Engine::Debug::LogWarning("GetAllLevelInfo: manager level " + std::to_string(i + 1) +
                                      " asks for " + std::to_string(dupes) + " duplicates, outside 0 to " +
                                      std::to_string(ManagerLevel::MAX_DUPES_REQUIRED) + "; " +
                                      std::to_string(level.DupesRequired) + " is used");
        total += level.DupesRequired;
        // Rows asking for 0, 2 and 5 duplicates get totals of 0, 2 and 7.
        level.TotalDupesRequired = total;
        m_ManagerLevels.push_back(level);
    }
}

void MapsTuning::Map::ReadManagerPowers()
{
    QSDK::JSONNode powers = CallScript("GetAllPowerInfo").GetJSONNode();
    if (powers == nullptr)
        return;
    for (const std::string& powerID : powers.GetKeys())
    {
        QSDK::JSONNode power = powers.Get(powerID);
        QSDK::JSONNode levels = power.Get("levels");
        std::vector<ManagerPower::ManagerPowerStats> stats;
        // A power with a child count of 0 is still stored, with empty stats, and its GetPowerStats
        // then returns nothing.
        const std::int64_t count = levels.GetChildCount();
        for (std::int64_t i = 0; i < count; ++i)
        {
            QSDK::JSONNode row = levels.Get(i);
            // The values fill ManagerPowerStats by position, so elements 0, 1 and 2 become
            // strength, active duration and cooldown. Reordering the struct's fields would
            // silently mix them up.
            stats.push_back({row.Get(std::int64_t{0}).GetDouble(), row.Get(std::int64_t{1}).GetDouble(),
                             row.Get(std::int64_t{2}).GetDouble()});
        }
        m_ManagerPowers.Set(powerID,
                            std::make_unique<ManagerPower>(powerID, power.Get("target_type").GetString(),
                                                           power.Get("stat").GetString(), std::move(stats)));
    }
}

void MapsTuning::Map::ReadManagerRarities()
{
    QSDK::JSONNode rarities = Tuning(MANAGERS_TUNING).Get(RARITY);
    // The dictionary keeps the order GetKeys gives; ManagerRarity::CompareTo is not applied here.
    for (const std::string& rarityID : rarities.GetKeys())
    {
        QSDK::JSONNode row = rarities.Get(rarityID);
        m_ManagerRarities.Set(rarityID,
                              std::make_unique<ManagerRarity>(
                                  rarityID, row.Get(std::int64_t{RARITY_MAX_LEVEL_INDEX}).GetLong(),
                                  row.Get(std::int64_t{RARITY_BASE_BENEFIT_INDEX}).GetDouble(),
                                  row.Get(std::int64_t{RARITY_PREFERENCE_BENEFIT_INDEX}).GetDouble()));
    }
}

void MapsTuning::Map::UpdateManagerList()
{
    QSDK::JSONNode managersTuning = Tuning(MANAGERS_TUNING);
    std::vector<std::string> preSorted = JSONNodeExtension::GetList<std::string>(
        managersTuning.Get(PRE_SORTED), [](const QSDK::JSONNode& node) { return node.GetString(); });

    // Only the derived views are cleared. m_Managers stays, so Manager pointers handed out earlier
    // remain valid across a rebuild.
    m_ManagerList.clear();
    m_OwnedManagers.clear();
    m_AssignedManagerIDs.clear();
    std::vector<Manager*> owned;
    std::vector<Manager*> others;
    for (const std::string& managerID : preSorted)
    {
        Manager* manager = GetManager(managerID);
        if (manager == nullptr)
        {
            QSDK::JSONNode tuning = managersTuning.Get(MANAGERS).Get(managerID);
            // An ID without tuning is logged and left out, and the rest of the list is still
            // built.
            if (!tuning.IsValid())
            {
                Engine::Debug::LogError("Manager listed in PreSorted has no tuning: " + managerID);
                continue;
            }
            auto record = std::make_unique<Manager>(*this, managerID, tuning);
            // The raw pointer is taken before the move; moving the unique_ptr hands over ownership
            // without relocating the Manager.
            manager = record.get();
            m_Managers.Set(managerID, std::move(record));
        }
        if (manager->Owned())
        {
            owned.push_back(manager);
            m_OwnedManagers.insert(manager);
            // GetStation needs somewhere to write the index, but only the station ID decides
            // whether the manager counts as assigned.
            int stationIndex = -1;
            std::string stationID = manager->GetStation(stationIndex);
            if (!IsBlank(stationID))
                m_AssignedManagerIDs.insert(managerID);
        }
        else
        {
            others.push_back(manager);
        }
    }
    // Both groups keep their PreSorted order: with A, B, C, D listed and B and D owned, the result
    // is B, D, A, C.
    m_ManagerList = std::move(owned);
    m_ManagerList.insert(m_ManagerList.end(), others.begin(), others.end());
    UpdateManagersBoosts();
}

QSDK::JSONNode MapsTuning::Map::UpdateManagersBoosts()
{
    m_ManagersBoostData = CallScript("GetManagerPowers").GetJSONNode();
    return m_ManagersBoostData;
}

QSDK::JSONNode MapsTuning::Map::GetPowersImpactingStation(std::string_view stationID, int stationIndex) const
{
    // Passes the power data kept by the last UpdateManagersBoosts, so the answer is only as recent
    // as that call.
    return CallScript(GET_MANAGER_POWER_STATS, {m_ManagersBoostData, stationID, stationIndex}).GetJSONNode();
}

std::vector<std::string> MapsTuning::Map::GetAllOwnedManagerIDs() const
{
    // Read from the team document under this map's data key, independently of m_OwnedManagers.
    return TeamDoc().Get(m_MapDataID).Get(MANAGERS_TEAMDOC).Get(DATA_TEAMDOC).GetKeys();
}

void MapsTuning::Map::OnManagerAvailabilityChanged(const GameEvents::ManagerAvailabilityChanged& e)
{
    // An event without a manager ID names no single change, so everything is rebuilt.
    if (e.m_ManagerId.empty())
    {
        UpdateManagerList();
        return;
    }
    // An event for another map is ignored, unless its manager is listed under GLOBAL_MANAGER and
    // so concerns this map as well.
    if (e.m_MapId != m_MapTuningID && !TeamDoc().Get(GLOBAL_MANAGER).HasKey(e.m_ManagerId))
        return;
    if (e.m_IsNew)
    {
        const Manager* manager = GetManager(e.m_ManagerId);
        // Ownership is checked on the record and not taken from the event. Only the set grows
        // here; m_ManagerList keeps its order until the next UpdateManagerList.
        if (manager != nullptr && manager->Owned())
            m_OwnedManagers.insert(manager);
        return;
    }
    // The set holds manager IDs without their stations, so a move from one station to another
    // changes nothing here; only an empty station ID removes the entry.
    if (m_AssignedManagerIDs.contains(e.m_ManagerId))
    {
        if (e.m_StationId.empty())
            m_AssignedManagerIDs.erase(e.m_ManagerId);
    }
    else if (!e.m_StationId.empty())
    {
        m_AssignedManagerIDs.insert(e.m_ManagerId);
    }
}

void MapsTuning::Map::OnManagersDataChanged(const GameEvents::ManagersDataChanged&)
{
    // Refreshed before the event is raised, so that a listener calling GetPowersImpactingStation
    // works with the new power data.
    UpdateManagersBoosts();
    EventManager::Raise(GameEvents::ManagersDataUpdated());
}

void MapsTuning::Map::OnPostOfflineEarnings(const GameEvents::PostOfflineEarnings&)
{
    // The current map's save state, whichever record receives the event.
    QSDK::JSONNode mapData = TeamDoc().Get(CurrentMapDataID());
    // Without a save state the counters keep their previous values.
    if (!mapData.HasKey("SaveState"))
        return;
    QSDK::JSONNode saveState = mapData.Get("SaveState");
    // Written directly and not through the setters, so a reload raises none of the counter update
    // events.
    m_NumberOfCustomersServed = static_cast<int>(saveState.Get("CustomersServed").GetLong());
    m_NumberOfSpecialCustomersServed = static_cast<int>(saveState.Get("SpecialCustomersServed").GetLong());

    // Calling emplace on a filled optional replaces its map, so genres missing from the new stats
    // disappear. If the script answers null, the result is an empty map, not an absent one.
    m_NumberOfMoviesShown.emplace();
    QSDK::JSONNode stats = CallScript("GetMapStats").GetJSONNode();
    if (stats != nullptr)
    {
        for (const std::string& key : stats.GetKeys())
        {
            if (!key.starts_with(MOVIES_SHOWN))
                continue;
            // The bare key "moviesShown" is stored as "All"; a key such as "moviesShownX" is
            // stored as "X".
            const int count = static_cast<int>(stats.Get(key).GetLong());
            (*m_NumberOfMoviesShown)[key == MOVIES_SHOWN ? std::string("All")
                                                         : key.substr(MOVIES_SHOWN.size())] = count;
        }
    }

    m_NumberOfCustomersInStation.emplace();
    // The prefix is cut off to give the station key: "CustomersInX" is stored as "X".
    for (const std::string& key : saveState.GetKeys())
        if (key.starts_with(CUSTOMERS_IN))
            (*m_NumberOfCustomersInStation)[key.substr(CUSTOMERS_IN.size())] =
                static_cast<int>(saveState.Get(key).GetLong());
}

void MapsTuning::Map::SetCustomersServed(int count)
{
    if (count == m_NumberOfCustomersServed)
        return;
    // Stored before the event is raised, so a listener that reads the counter back sees the new
    // value.
    m_NumberOfCustomersServed = count;
    EventManager::Raise(GameEvents::CustomersServedUpdatedEvent());
}

void MapsTuning::Map::SetSpecialCustomersServed(int count)
{
    if (count == m_NumberOfSpecialCustomersServed)
        return;
    m_NumberOfSpecialCustomersServed = count;
    EventManager::Raise(GameEvents::SpecialCustomersServedUpdatedEvent());
}

void MapsTuning::Map::SetMoviesShown(const std::string& genreKey, int count)
{
    // A setter may run before the first reload, when no map exists yet.
    if (!m_NumberOfMoviesShown)
        m_NumberOfMoviesShown.emplace();
    // try_emplace leaves an existing count alone, which lets the next test compare old with new.
    // Setting a new genre to 5 raises nothing, 5 again raises nothing, and 6 then stores and
    // raises.
    auto [it, added] = m_NumberOfMoviesShown->try_emplace(genreKey, count);
    if (added || it->second == count)
        return;
    it->second = count;
    EventManager::Raise(GameEvents::MoviesShownUpdatedEvent(genreKey));
}

void MapsTuning::Map::SetCustomersInStation(const std::string& stationID, int count)
{
    if (!m_NumberOfCustomersInStation)
        m_NumberOfCustomersInStation.emplace();
    // Works as in SetMoviesShown: the first count for a station is stored silently, and only a
    // later, different one raises the event.
    auto [it, added] = m_NumberOfCustomersInStation->try_emplace(stationID, count);
    if (added || it->second == count)
        return;
    it->second = count;
    EventManager::Raise(GameEvents::CustomersInStationUpdatedEvent(stationID));
}

void MapsTuning::Map::DebugAddMoviesShown(int) {}

void MapsTuning::Map::DebugAddCustomersServed(int) {}

void MapsTuning::Map::DebugAddSpecialCustomersServed(int) {}

QSDK::JSONNode MapsTuning::Map::StationOrder() const
{
    QSDK::JSONNode visuals = Tuning(STATION_VIUALS);
    std::string key = "StationOrder";
    if (EventsManager::IsInEvent())
    {
        std::string eventMap = EventsManager::GetActiveMapTuningKey();
        // The event's own order is used only if the visuals contain it; otherwise the plain
        // "StationOrder" key stands.
        if (!eventMap.empty() && visuals.HasKey(eventMap + "_StationOrder"))
            key = eventMap + "_StationOrder";
    }
    return visuals.Get(key);
}

QSDK::JSONNode MapsTuning::Map::GetStationStatsOrder(std::string_view key) const
{
    return Tuning(STATION_VIUALS).Get("Stats").Get(key);
}

float MapsTuning::Map::StationsProgress(std::int64_t& unlocked, std::int64_t& total) const
{
    unlocked = 0;
    total = 0;
    for (const auto& [stationID, station] : m_Stations)
    {
        unlocked += station->GetCount();
        total += station->Max();
    }
    // Counts are summed before dividing, so larger stations weigh more: 2 of 3 and 1 of 5 give 3
    // of 8, or 0.375.
    return Ratio(unlocked, total);
}

float MapsTuning::Map::UpgradesProgress(std::int64_t& unlocked, std::int64_t& total) const
{
    unlocked = 0;
    total = 0;
    for (const auto& [stationID, station] : m_Stations)
    {
        // Runs to Max and not to GetCount, so instances not yet unlocked are asked for their
        // upgrades too. Two instances at 1 of 4 and 0 of 4 give 0.125.
        for (std::int64_t index = 0; index < station->Max(); ++index)
        {
            std::int64_t stationUnlocked = 0;
            std::int64_t stationTotal = 0;
            station->UpgradeProgress(static_cast<int>(index), stationUnlocked, stationTotal);
            unlocked += stationUnlocked;
            total += stationTotal;
        }
    }
    return Ratio(unlocked, total);
}

void MapsTuning::Map::Refresh()
{
    if (!m_listeners)
        return;
    for (const EventManager::EventListenerHandle& handle : *m_listeners)
        EventManager::RemoveListener(handle);
    // Emptying the optional makes a second call do nothing, so the destructor can call Refresh
    // even after someone else has.
    m_listeners.reset();
}
