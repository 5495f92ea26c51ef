/*
 * Turns an upgrade's tuning into two price lists of equal length and answers level, price and
 * figure questions about an instance. The stored level is read from the station's instance node,
 * converted by LevelFromStored, and then used by LevelEntry to pick from either list, so price and
 * conversion price follow the same indexing. Figures come from a script call instead. The record
 * keeps just the address of its station, which must outlive it.
 */
#include "tuning/maps/Upgrade.h"

#include "tuning/detail/Documents.h"
#include "tuning/maps/Map.h"
#include "tuning/maps/Station.h"

#include "Engine/Debug.h"

#include <algorithm>
#include <utility>

using TuningDetail::CallScript;
using TuningDetail::TeamDoc;

MapsTuning::Upgrade::Upgrade(const Station& station, std::string upgradeID, const QSDK::JSONNode& levels,
                             const QSDK::JSONNode& levelRange)
    : m_UpgradeID(std::move(upgradeID)), m_Station(&station)
{
    // The final [0] is the range's place within the upgrade's entry; the two calls below add the
    // element inside the range.
    const std::string entry =
        TuningDetail::MapEntryName(station.GetMap().MapTuningID(), station.StationID()) + ".\"" +
        std::string(STATION_UPGRADES_KEY) + "\".\"" + m_UpgradeID + "\"[0]";
    m_MinLevel = TuningDetail::BoundedInteger(levelRange.Get(std::int64_t{0}), entry + "[0]", 0, MAX_LEVEL);
    m_MaxLevel = TuningDetail::BoundedInteger(levelRange.Get(std::int64_t{1}), entry + "[1]", 0, MAX_LEVEL);
    // Each pass adds exactly one element to both lists. LevelEntry takes its bound from m_Costs
    // alone and is used for both, so a pass that filled only one would shift or overrun the other.
    for (std::int64_t i = 0, count = levels.GetChildCount(); i < count; ++i)
    {
        QSDK::JSONNode price = levels.Get(i).Get(std::int64_t{0});
        // A level priced at 100 Regular and 5 Premium costs 100 Regular, with 5 Premium as its
        // conversion price. A level without a Regular price costs its Premium price and has no
        // conversion price.
        if (price.HasKey("Regular"))
        {
            m_Costs.emplace_back("Regular", price.Get("Regular").GetDouble());
            if (price.HasKey("Premium"))
                m_ConversionCosts.emplace_back(Cost("Premium", price.Get("Premium").GetDouble()));
            else
                m_ConversionCosts.emplace_back(std::nullopt);
        }
        else
        {
            m_Costs.emplace_back("Premium", price.Get("Premium").GetDouble());
            m_ConversionCosts.emplace_back(std::nullopt);
        }
    }
    if (m_Costs.empty())
        Engine::Debug::LogError("Upgrade has no level prices: " + station.StationID() + " " + m_UpgradeID);
}

std::int64_t MapsTuning::Upgrade::GetCurrentLevel(int stationIndex) const
{
    return GetCurrentLevelIn(m_Station->InstanceNode(stationIndex));
}

// A missing key and a stored 0 differ: the first is level 0, the second level 1.
std::int64_t MapsTuning::Upgrade::GetCurrentLevelIn(const QSDK::JSONNode& instance) const
{
    if (!instance.HasKey(m_UpgradeID))
        return 0;
    return LevelFromStored(instance.Get(m_UpgradeID).GetLong());
}

// Stored 0 gives 1, 9998 gives 9999, and 9999 or more gives 10000. Negative values give 0.
std::int64_t MapsTuning::Upgrade::LevelFromStored(std::int64_t stored)
{
    // Compared before adding: a stored value at the top of its range must not wrap.
    if (stored < 0)
        return 0;
    return stored >= MAX_LEVEL ? MAX_LEVEL : stored + 1;
}

// Needs at least one price, because size() - 1 on an empty list would wrap to a huge index; both
// callers check for that first. With three prices, levels 0 to 2 pick entries 0 to 2, level 5
// picks entry 2 and level -1 picks entry 0.
std::size_t MapsTuning::Upgrade::LevelEntry(int level) const
{
    const std::size_t last = m_Costs.size() - 1;
    return level < 0 ? 0 : std::min(static_cast<std::size_t>(level), last);
}

Cost MapsTuning::Upgrade::GetCost(int stationIndex) const
{
    // The cast to int loses nothing, as LevelFromStored keeps levels within MAX_LEVEL.
    return GetCost(stationIndex, static_cast<int>(GetCurrentLevel(stationIndex)));
}

// The price depends on the level alone; the instance index does not affect it.
Cost MapsTuning::Upgrade::GetCost(int, int level) const
{
    // Tuning without level prices is a content error (logged when the record was built); it reads
    // as free rather than reading past the list.
    if (m_Costs.empty())
        return Cost("Regular", 0.0);
    return m_Costs[LevelEntry(level)];
}

std::optional<Cost> MapsTuning::Upgrade::GetConversionCost(int stationIndex) const
{
    return GetConversionCost(stationIndex, static_cast<int>(GetCurrentLevel(stationIndex)));
}

// None means that the level cannot be converted, either because it has no separate Premium price
// or because there are no level prices at all.
std::optional<Cost> MapsTuning::Upgrade::GetConversionCost(int, int level) const
{
    if (m_ConversionCosts.empty())
        return std::nullopt;
    return m_ConversionCosts[LevelEntry(level)];
}

MapsTuning::Upgrade::UpgradeStats MapsTuning::Upgrade::GetUpgradeStats(int stationIndex) const
{
    UpgradeStats stats;
    QSDK::JSONNode answer =
        CallScript("GetStationUpgradeStats", {m_Station->StationID(), stationIndex, m_UpgradeID})
            .GetJSONNode();
    // Without an answer all figures stay at 0.
    if (answer == nullptr)
        return stats;
    stats.Duration = answer.Get(DURATION).GetDouble();
    stats.DurationIncrease = answer.Get(DURATION_INCREASE).GetDouble();
    stats.Value = answer.Get(VALUE).GetDouble();
    stats.ValueIncrease = answer.Get(VALUE_INCREASE).GetDouble();
    // Capacity and its increase are the first elements of lists. Capacity is read as a whole
    // number here, while Station::GetStationStats reads it as a double.
    stats.Capacity = static_cast<double>(answer.Get(CAPACITY).Get(std::int64_t{0}).GetLong());
    stats.CapacityIncrease = answer.Get(CAPACITY_INCREASE).Get(std::int64_t{0}).GetDouble();
    return stats;
}

std::string MapsTuning::Upgrade::TitleID() const
{
    return m_Station->StationID() + "_" + m_UpgradeID + "_" + std::string(TITLE_ID);
}

// The map id goes between the station and the upgrade: "Bar_Map_001_" comes before the upgrade id
// for station "Bar" on a map with tuning id "Map_001".
std::string MapsTuning::Upgrade::TitleIDMap() const
{
    return m_Station->StationID() + "_" + m_Station->GetMap().MapTuningID() + "_" + m_UpgradeID + "_" +
           std::string(TITLE_ID);
}

std::string MapsTuning::Upgrade::DescriptionID() const
{
    return m_Station->StationID() + "_" + m_UpgradeID + "_" + std::string(DESCRIPTION_ID);
}

std::string MapsTuning::Upgrade::DescriptionIDMap() const
{
    return m_Station->StationID() + "_" + m_Station->GetMap().MapTuningID() + "_" + m_UpgradeID + "_" +
           std::string(DESCRIPTION_ID);
}

std::string MapsTuning::Upgrade::Title() const
{
    return TuningDetail::Localized(TitleIDMap(), TitleID());
}

std::string MapsTuning::Upgrade::Description() const
{
    return TuningDetail::Localized(DescriptionIDMap(), DescriptionID());
}
