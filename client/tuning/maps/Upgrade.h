#pragma once

// MapsTuning::Upgrade: one upgrade of a station kind on one map: its level range there and the
// price of each level (in "Regular", or "Premium" for a level priced only in it, with an optional
// premium price that may be paid instead). Levels are read from the player document at each call.
// Owned by its MapsTuning::Station.

#include "tuning/MapsTuning.h"

#include "core/Cost.h"
#include "qsdk/JSONNode.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class MapsTuning::Upgrade
{
public:
    // The highest level an upgrade may have; a level range beyond it (or below 0) is reported and kept
    // at the bound, and a level stored in the player document is read within 0 and it.
    static constexpr std::int64_t MAX_LEVEL = 10000;

    // The level of an instance from the value the player document stores for it (the level minus 1),
    // kept within 0 and MAX_LEVEL.
    static std::int64_t LevelFromStored(std::int64_t stored);

    // The figures of an instance and the change its next level brings (copied).
    struct UpgradeStats
    {
        double Duration = 0.0;
        double DurationIncrease = 0.0;
        double Value = 0.0;
        double ValueIncrease = 0.0;
        double Capacity = 0.0;
        double CapacityIncrease = 0.0;
    };

    Upgrade(const Station& station, std::string upgradeID, const QSDK::JSONNode& levels,
            const QSDK::JSONNode& levelRange);

    std::int64_t MinLevel() const { return m_MinLevel; }
    std::int64_t MaxLevel() const { return m_MaxLevel; }
    const std::string& UpgradeID() const { return m_UpgradeID; }
    const Station& GetStation() const { return *m_Station; }

    // 0 when the instance does not hold the upgrade; else the stored value + 1 (LevelFromStored).
    std::int64_t GetCurrentLevel(int stationIndex) const;
    // The same, read from the station instance's node (Station::InstanceNode), which a caller asking
    // about several upgrades of one instance reads once.
    std::int64_t GetCurrentLevelIn(const QSDK::JSONNode& instance) const;
    // The price of going from the instance's current level to the next; past the last level entry
    // the last entry's price repeats.
    Cost GetCost(int stationIndex) const;
    Cost GetCost(int stationIndex, int level) const;
    std::optional<Cost> GetConversionCost(int stationIndex) const;
    std::optional<Cost> GetConversionCost(int stationIndex, int level) const;
    UpgradeStats GetUpgradeStats(int stationIndex) const;

    std::string Title() const;
    std::string Description() const;
    std::string TitleID() const;
    std::string TitleIDMap() const;
    std::string DescriptionID() const;
    std::string DescriptionIDMap() const;

private:
    std::size_t LevelEntry(int level) const;

    std::int64_t m_MinLevel = 0;
    std::int64_t m_MaxLevel = 0;
    std::string m_UpgradeID;
    const Station* m_Station;
    std::vector<Cost> m_Costs;
    std::vector<std::optional<Cost>> m_ConversionCosts;
};
