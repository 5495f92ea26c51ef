/*
 * Builds a station record once from tuning, then answers questions about its instances by going
 * back to live data at each call. The constructor copies the range, tags, prices and upgrades into
 * members, and the other methods here only read them. Counts and upgrade levels come from the team
 * document under the path map data id, "Stations", station id, instance; figures and the manager's
 * id come from script calls. Display texts are requested with two keys, one naming the map and one
 * without it.
 */
#include "tuning/maps/Station.h"

#include "tuning/detail/Documents.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/Map.h"
#include "tuning/maps/Upgrade.h"

#include <algorithm>
#include <utility>

using TuningDetail::BoundedInteger;
using TuningDetail::CallScript;
using TuningDetail::Localized;
using TuningDetail::MapEntryName;
using TuningDetail::TeamDoc;
using TuningDetail::Tuning;

MapsTuning::Station::Station(Map& map, std::string stationID, const QSDK::JSONNode& kindTuning,
                             const QSDK::JSONNode& mapEntry)
    : m_StationID(std::move(stationID)), m_Map(&map), m_StationVisuals(Tuning(STATION_VIUALS))
{
    QSDK::JSONNode minMax = mapEntry.Get(STATION_MINMAX_KEY);
    // Names the tuning value for BoundedInteger, down to the element, so that a reported bound can
    // be found in the map's entry.
    const std::string range =
        MapEntryName(map.MapTuningID(), m_StationID) + ".\"" + std::string(STATION_MINMAX_KEY) + "\"";
    m_Min = BoundedInteger(minMax.Get(std::int64_t{0}), range + "[0]", 0, MAX_INSTANCES);
    m_Max = BoundedInteger(minMax.Get(std::int64_t{1}), range + "[1]", 0, MAX_INSTANCES);

    QSDK::JSONNode tags = kindTuning.Get(TAGS);
    for (std::int64_t i = 0, count = tags.GetChildCount(); i < count; ++i)
        m_Prefs.push_back(tags.Get(i).GetString());

    // The list position is the number of instances already owned: entry 0 is the price of the
    // first instance, entry 1 that of the second. GetCostAfter relies on this order.
    QSDK::JSONNode costs = mapEntry.Get(STATION_COST_KEY);
    for (std::int64_t i = 0, count = costs.GetChildCount(); i < count; ++i)
        m_Costs.emplace_back(costs.Get(i));

    QSDK::JSONNode kindUpgrades = kindTuning.Get(STATION_UPGRADES_KEY);
    QSDK::JSONNode mapUpgrades = mapEntry.Get(STATION_UPGRADES_KEY);
    // The kind's list drives the walk, so upgrades keep the kind's order, and one named only in
    // the map's entry is never picked up. In the map's entry for an upgrade, element 0 is the
    // level range and element 1 the list of level prices.
    for (std::int64_t i = 0, count = kindUpgrades.GetChildCount(); i < count; ++i)
    {
        std::string upgradeID = kindUpgrades.Get(i).GetString();
        QSDK::JSONNode entry = mapUpgrades.Get(upgradeID);
        QSDK::JSONNode levelRange = entry.Get(std::int64_t{0});
        // An upgrade whose top level on this map is not above 0 gets no record: a range of [0, 5]
        // is kept, [0, 0] is dropped. The Upgrade constructor already calls StationID and GetMap
        // on this half-built station, which works because both members are set in the initializer
        // list; anything more it asks for must be ready by this point too.
        if (levelRange.Get(std::int64_t{1}).GetLong() > 0)
            m_Upgrades.Set(upgradeID, std::make_unique<Upgrade>(*this, upgradeID, entry.Get(std::int64_t{1}),
                                                                levelRange));
    }
}

// Defined here, where Upgrade.h is included, because the unique_ptr elements of m_Upgrades need
// the complete Upgrade type to delete it.
MapsTuning::Station::~Station() = default;

std::int64_t MapsTuning::Station::GetCount() const
{
    return TeamDoc().Get({m_Map->MapDataID(), "Stations", m_StationID}).GetChildCount();
}

std::optional<Cost> MapsTuning::Station::GetCost() const
{
    return GetCostAfter(GetCount());
}

// With three prices, 0 owned gives the first, 2 owned gives the third, and 3 owned gives none. A
// negative count also gives none, and is turned away before the conversion to an unsigned index.
std::optional<Cost> MapsTuning::Station::GetCostAfter(std::int64_t owned) const
{
    if (owned < 0 || static_cast<std::size_t>(owned) >= m_Costs.size())
        return std::nullopt;
    return m_Costs[static_cast<std::size_t>(owned)];
}

MapsTuning::Station::StationStats MapsTuning::Station::GetStationStats(int stationIndex,
                                                                       bool includeManagerBoost) const
{
    StationStats stats;
    QSDK::JSONNode answer = CallScript("GetStationStats", {m_StationID, stationIndex}).GetJSONNode();
    // Without an answer from the script all figures stay at 0.
    if (answer != nullptr)
    {
        stats.Duration = answer.Get(DURATION).GetDouble();
        stats.Value = answer.Get(VALUE).GetDouble();
        // Capacity arrives as a list, of which the first element is used.
        stats.Capacity = answer.Get(CAPACITY).Get(std::int64_t{0}).GetDouble();
        stats.Efficiency = answer.Get(EFFICIENCY).GetDouble();
    }
    if (includeManagerBoost)
        stats.ApplyManagerBoost(*this, stationIndex);
    return stats;
}

// Changes the figures in place, so it must run once per freshly read set; a second call would
// apply the same boost again. The powers are those of the current map, and with no current map or
// no boost the figures stay as they were. Efficiency is not scaled.
void MapsTuning::Station::StationStats::ApplyManagerBoost(const Station& station, int stationIndex)
{
    const std::shared_ptr<Map>& current = MapsTuning::CurrentMap();
    if (current == nullptr)
        return;
    QSDK::JSONNode boost = current->GetPowersImpactingStation(station.StationID(), stationIndex);
    if (boost == nullptr)
        return;
    // Duration is divided while value and capacity are multiplied, so a bigger multiplier means a
    // faster station: 60 with a multiplier of 2 becomes 30. The floor keeps a negative result from
    // getting through as a duration. A key that is absent leaves its figure alone.
    if (boost.HasKey(DURATION_CAP))
        Duration = std::max(Duration / boost.Get(DURATION_CAP).GetDouble(), 0.0);
    if (boost.HasKey(VALUE_CAP))
        Value *= boost.Get(VALUE_CAP).GetDouble();
    if (boost.HasKey(CAPACITY_CAP))
        Capacity *= boost.Get(CAPACITY_CAP).GetDouble();
}

// The script names the manager by id, and the station's own map turns that id into the record. An
// empty id means nobody is assigned.
MapsTuning::Manager* MapsTuning::Station::GetManager(int stationIndex) const
{
    std::string managerID = CallScript("GetStationManager", {m_StationID, stationIndex}).GetString();
    if (managerID.empty())
        return nullptr;
    return m_Map->GetManager(managerID);
}

float MapsTuning::Station::UpgradeProgress(int stationIndex, std::int64_t& unlocked,
                                           std::int64_t& total) const
{
    // With no upgrades the loop never looks at the node, so the document read is skipped and an
    // empty node is passed instead.
    return UpgradeProgressIn(m_Upgrades.Empty() ? QSDK::JSONNode() : InstanceNode(stationIndex), unlocked,
                             total);
}

// Sums over all the upgrades rather than averaging their separate ratios, so an upgrade with more
// levels weighs more. With top levels 5 and 10 and current levels 5 and 1, unlocked is 6, total is
// 15 and the result is 0.4. Both counters are reset first, so callers need not clear them.
float MapsTuning::Station::UpgradeProgressIn(const QSDK::JSONNode& instance, std::int64_t& unlocked,
                                             std::int64_t& total) const
{
    unlocked = 0;
    total = 0;
    for (const auto& [upgradeID, upgrade] : m_Upgrades)
    {
        total += upgrade->MaxLevel();
        unlocked += upgrade->GetCurrentLevelIn(instance);
    }
    // A station without upgrades has nothing left to do: 0, never the NaN of 0 / 0.
    if (total == 0)
        return 0.0F;
    // Converted before dividing, since dividing the integers would give 0 for any unfinished
    // station.
    return static_cast<float>(unlocked) / static_cast<float>(total);
}

QSDK::JSONNode MapsTuning::Station::InstanceNode(int stationIndex) const
{
    // One path question: the map's data, its stations, this station's instances, the instance.
    return TeamDoc().Get({m_Map->MapDataID(), "Stations", m_StationID, static_cast<std::int32_t>(stationIndex)});
}

// Visuals listed under the current map's scene take precedence over the station's general ones.
// Once the scene has an entry for this station, that entry decides alone, even if it holds no
// order.
QSDK::JSONNode MapsTuning::Station::UpgradeOrder() const
{
    std::string sceneKey = MapsTuning::CurrentMapSceneID();
    QSDK::JSONNode sceneVisuals = m_StationVisuals.Get({sceneKey, m_StationID});
    if (sceneVisuals.IsValid())
        return sceneVisuals.Get(UPGRADE_ORDER);
    return m_StationVisuals.Get({m_StationID, UPGRADE_ORDER});
}

std::string MapsTuning::Station::PlainPrefix() const
{
    return m_StationID + "_";
}

// For station "Bar" on a map with tuning id "Map_001" this gives "Bar_Map_001_", where PlainPrefix
// gives "Bar_".
std::string MapsTuning::Station::MapPrefix() const
{
    return m_StationID + "_" + m_Map->MapTuningID() + "_";
}

std::string MapsTuning::Station::TitleID() const
{
    return PlainPrefix() + std::string(TITLE_ID);
}

std::string MapsTuning::Station::TitleIDMap() const
{
    return MapPrefix() + std::string(TITLE_ID);
}

std::string MapsTuning::Station::ShortTitleID() const
{
    return PlainPrefix() + std::string(SHORT_ID);
}

std::string MapsTuning::Station::ShortTitleIDMap() const
{
    return MapPrefix() + std::string(SHORT_ID);
}

std::string MapsTuning::Station::DescriptionID() const
{
    return PlainPrefix() + std::string(DESCRIPTION_ID);
}

std::string MapsTuning::Station::DescriptionIDMap() const
{
    return MapPrefix() + std::string(DESCRIPTION_ID);
}

std::string MapsTuning::Station::Title() const
{
    return Localized(TitleIDMap(), TitleID());
}

std::string MapsTuning::Station::ShortTitle() const
{
    return Localized(ShortTitleIDMap(), ShortTitleID());
}

std::string MapsTuning::Station::Description() const
{
    return Localized(DescriptionIDMap(), DescriptionID());
}

std::string MapsTuning::Station::GetIndexedTitle(int stationIndex) const
{
    // Tests the map's limit, not the number owned, so a station's title does not change when a
    // second instance is bought. Index 2 gives the title followed by 3.
    if (m_Max == 1)
        return Title();
    return Title() + " " + std::to_string(stationIndex + 1);
}
