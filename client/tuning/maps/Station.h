#pragma once

// MapsTuning::Station: one kind of station on one map. Joins the kind's tuning (upgrades in order,
// preference tags), the map's entry (instance range, instance prices, upgrades on this map) and the
// player document (owned instances, levels). Owned counts, figures and the manager at an instance
// are read afresh at every call. Owned by its MapsTuning::Map, which outlives it.

#include "tuning/MapsTuning.h"
#include "tuning/maps/OrderedDictionary.h"

#include "core/Cost.h"
#include "qsdk/JSONNode.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class MapsTuning::Station
{
public:
    // The most instances of one station a map may have; "MinMax" values beyond it (or below 0) are
    // reported and kept at the bound. Progress and upgrade walks go over every instance a map allows.
    static constexpr std::int64_t MAX_INSTANCES = 100;

    // The station's figures (copied).
    struct StationStats
    {
        double Duration = 0.0;
        double Value = 0.0;
        double Capacity = 0.0;
        double Efficiency = 0.0;

        // Scales the figures by the multipliers that active manager powers put on that instance.
        void ApplyManagerBoost(const Station& station, int stationIndex);
    };

    Station(Map& map, std::string stationID, const QSDK::JSONNode& kindTuning,
            const QSDK::JSONNode& mapEntry);
    ~Station();
    Station(const Station&) = delete;
    Station& operator=(const Station&) = delete;

    std::int64_t Min() const { return m_Min; }
    std::int64_t Max() const { return m_Max; }
    const std::vector<std::string>& Prefs() const { return m_Prefs; }
    const OrderedDictionary<std::unique_ptr<Upgrade>>& Upgrades() const { return m_Upgrades; }
    const std::string& StationID() const { return m_StationID; }
    Map& GetMap() const { return *m_Map; }
    const QSDK::JSONNode& StationVisuals() const { return m_StationVisuals; }

    // Instances owned on the station's map.
    std::int64_t GetCount() const;
    // The price of the next instance; none once every priced instance is bought.
    std::optional<Cost> GetCost() const;
    // The same for a caller that has just read GetCount: the price of the instance after `owned`.
    std::optional<Cost> GetCostAfter(std::int64_t owned) const;
    StationStats GetStationStats(int stationIndex, bool includeManagerBoost) const;
    // The manager standing at that instance, or null.
    Manager* GetManager(int stationIndex) const;
    // unlocked / total levels of that instance as single-precision floats; 0 (never NaN) for a
    // station without upgrades.
    float UpgradeProgress(int stationIndex, std::int64_t& unlocked, std::int64_t& total) const;
    // The same from the instance's node (InstanceNode), read by the caller.
    float UpgradeProgressIn(const QSDK::JSONNode& instance, std::int64_t& unlocked,
                            std::int64_t& total) const;
    // The team's record of one instance of the station (its upgrades' stored levels by upgrade id);
    // invalid when the team holds no such instance.
    QSDK::JSONNode InstanceNode(int stationIndex) const;
    QSDK::JSONNode UpgradeOrder() const;

    std::string Title() const;
    std::string ShortTitle() const;
    std::string Description() const;
    std::string TitleID() const;
    std::string TitleIDMap() const;
    std::string ShortTitleID() const;
    std::string ShortTitleIDMap() const;
    std::string DescriptionID() const;
    std::string DescriptionIDMap() const;
    // Title, followed by a blank and the 1-based instance number unless the map allows one instance.
    std::string GetIndexedTitle(int stationIndex) const;

private:
    std::string PlainPrefix() const;
    std::string MapPrefix() const;

    std::int64_t m_Min = 0;
    std::int64_t m_Max = 0;
    std::vector<std::string> m_Prefs;
    OrderedDictionary<std::unique_ptr<Upgrade>> m_Upgrades;
    std::string m_StationID;
    Map* m_Map;
    QSDK::JSONNode m_StationVisuals;
    std::vector<Cost> m_Costs;
};
