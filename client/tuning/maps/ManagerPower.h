#pragma once

// MapsTuning::ManagerPower: a manager power ("GetAllPowerInfo"): what it targets, which figure it
// changes, and its strength, active time and cooldown per level (element 0 is level 1). A power may
// list fewer levels than the manager level table; GetPowerStats clamps to the last level it has.

#include "tuning/MapsTuning.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class MapsTuning::ManagerPower
{
public:
    struct ManagerPowerStats
    {
        double StrengthMultiplier = 0.0;
        double ActiveDuration = 0.0;
        double CooldownTime = 0.0;
    };

    ManagerPower(std::string powerID, std::string targetType, std::string stat,
                 std::vector<ManagerPowerStats> stats)
        : m_PowerID(std::move(powerID)), m_TargetType(std::move(targetType)), m_Stat(std::move(stat)),
          m_PowerStats(std::move(stats))
    {
    }

    const std::string& PowerID() const { return m_PowerID; }
    const std::string& TargetType() const { return m_TargetType; }
    const std::string& Stat() const { return m_Stat; }
    const std::vector<ManagerPowerStats>& PowerStats() const { return m_PowerStats; }
    // The stats at that 0-based level index, clamped to the levels the power has; none for a power
    // without levels.
    std::optional<ManagerPowerStats> GetPowerStats(std::size_t levelIndex) const
    {
        if (m_PowerStats.empty())
            return std::nullopt;
        return m_PowerStats[levelIndex < m_PowerStats.size() ? levelIndex : m_PowerStats.size() - 1];
    }

    std::string TitleID() const { return m_TargetType + "_" + m_Stat + "_NAME"; }
    std::string Title() const;

private:
    std::string m_PowerID;
    std::string m_TargetType;
    std::string m_Stat;
    std::vector<ManagerPowerStats> m_PowerStats;
};
