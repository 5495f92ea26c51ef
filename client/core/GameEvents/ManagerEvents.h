#pragma once

// GameEvents records: Managers: availability, assignment, powers and promotion.
// Raised and heard through EventManager; every record travels on the channel "" unless its
// comment names another.

#include "core/EventManager.h"

#include <string>
#include <utility>

namespace GameEvents
{
// A manager became available or changed assignment.
struct ManagerAvailabilityChanged final : EventManager::BaseEvent
{
    ManagerAvailabilityChanged() = default;
    ManagerAvailabilityChanged(std::string mapId, std::string managerId, std::string stationId,
                               int stationIndex, bool isNew)
        : m_MapId(std::move(mapId)), m_ManagerId(std::move(managerId)), m_StationId(std::move(stationId)),
          m_StationIndex(stationIndex), m_IsNew(isNew)
    {
    }

    std::string m_MapId;
    std::string m_ManagerId;
    std::string m_StationId;
    int m_StationIndex = 0;
    bool m_IsNew = false;
};

// A manager was promoted.
struct ManagerPromoted final : EventManager::BaseEvent
{
};

// The manager data of a station changed (assignment, power, cooldown, VIP multiplier).
struct ManagersDataChanged final : EventManager::BaseEvent
{
    // Empty ids and the VIP multiplier 1.
    ManagersDataChanged() = default;
    explicit ManagersDataChanged(double vipMultiplier) : m_vipMultiplier(vipMultiplier) {}
    ManagersDataChanged(std::string stationId, int stationIndex, std::string managerId, bool isBoostActive,
                        bool isBoostCooldownActive, double vipMultiplier)
        : m_stationId(std::move(stationId)), m_stationIndex(stationIndex), m_managerId(std::move(managerId)),
          m_isBoostActive(isBoostActive), m_isBoostCooldownActive(isBoostCooldownActive),
          m_vipMultiplier(vipMultiplier)
    {
    }

    std::string m_stationId;
    int m_stationIndex = 0;
    std::string m_managerId;
    bool m_isBoostActive = false;
    bool m_isBoostCooldownActive = false;
    double m_vipMultiplier = 1.0;
};

// The manager data of the map was rebuilt.
struct ManagersDataUpdated final : EventManager::BaseEvent
{
};

// Filling the manager list failed.
struct PopulatingManagersFailed final : EventManager::BaseEvent
{
};
} // namespace GameEvents
