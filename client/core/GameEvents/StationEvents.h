#pragma once

// GameEvents records: Stations: purchases and upgrades, construction, tickets and served counts.
// Raised and heard through EventManager; every record travels on the channel "" unless its
// comment names another.

#include "core/EventManager.h"
#include "core/GameEvents/ForwardDeclarations.h"
#include "qsdk/JSONNode.h"

#include <memory>
#include <string>
#include <utility>

namespace GameEvents
{
// The served-customer count of a station on the current map changed.
struct CustomersInStationUpdatedEvent final : EventManager::BaseEvent
{
    CustomersInStationUpdatedEvent() = default;
    explicit CustomersInStationUpdatedEvent(std::string stationId) : station_id(std::move(stationId)) {}

    std::string station_id;
};

// The total of customers served changed.
struct CustomersServedUpdatedEvent final : EventManager::BaseEvent
{
};

// Developer-menu toggle of the station-complete effect.
struct DEBUG_ToggleStationCompleteFX final : EventManager::BaseEvent
{
};

// Station purchase or upgrade data for the game stat counters (raised by the UpdateStationEvent constructor).
struct GameStatsUpdateStationEvent final : EventManager::BaseEvent
{
    GameStatsUpdateStationEvent() = default;
    GameStatsUpdateStationEvent(std::string stationId, int stationIndex, std::string upgrade,
                                std::shared_ptr<const Cost> cost, bool usedConversion)
        : m_StationId(std::move(stationId)), m_StationIndex(stationIndex), m_Upgrade(std::move(upgrade)),
          m_Cost(std::move(cost)), m_usedConversion(usedConversion)
    {
    }

    std::string m_StationId;
    int m_StationIndex = 0;
    std::string m_Upgrade;
    std::shared_ptr<const Cost> m_Cost;
    bool m_usedConversion = false;
};

// A tutorial highlights the manager slot of a station.
struct HoverManagerEvent final : EventManager::BaseEvent
{
    HoverManagerEvent() = default;
    HoverManagerEvent(std::string stationId, int stationIndex)
        : m_StationId(std::move(stationId)), m_StationIndex(stationIndex)
    {
    }

    std::string m_StationId;
    int m_StationIndex = 0;
};

// A station booked a service that no customer event shows: a car served with no customer (the
// drive-thru, the VIP service, the parking lot), a drive-in ticket sale for a car's group or an alien
// visitor's ticket at a display; the id the sale is booked under and the services it counts.
struct ServiceBookedEvent final : EventManager::BaseEvent
{
    ServiceBookedEvent() = default;
    ServiceBookedEvent(std::string stationId, int count) : m_StationID(std::move(stationId)), m_Count(count) {}

    std::string m_StationID;
    int m_Count = 1;
};

// The movies-shown count of a station on the current map changed.
struct MoviesShownUpdatedEvent final : EventManager::BaseEvent
{
    MoviesShownUpdatedEvent() = default;
    explicit MoviesShownUpdatedEvent(std::string stationId) : station_id(std::move(stationId)) {}

    std::string station_id;
};

// The total of special customers served changed.
struct SpecialCustomersServedUpdatedEvent final : EventManager::BaseEvent
{
};

// The action duration of a station changed.
struct StationActionDurationChanged final : EventManager::BaseEvent
{
};

// Whether a new station can be built changed.
struct StationBuildAvailabilityUpdated final : EventManager::BaseEvent
{
    StationBuildAvailabilityUpdated() = default;
    explicit StationBuildAvailabilityUpdated(bool canBuildStation) : m_canBuildStation(canBuildStation) {}

    bool m_canBuildStation = false;
};

// A station construction finished.
struct StationConstructionCompletedEvent final : EventManager::BaseEvent
{
};

// A station was bought.
struct StationPurchasedEvent final : EventManager::BaseEvent
{
};

// A station was bought or upgraded; raised on the station id.
struct UpdateStationEvent final : EventManager::BaseEvent
{
    UpdateStationEvent() = default;
    // First raises GameStatsUpdateStationEvent (station id, index, upgrade, cost, conversion flag) on
    // "", so the stat counters hear of the purchase even when this record is never raised.
    UpdateStationEvent(std::string stationId, int stationIndex, std::string upgrade,
                       std::shared_ptr<const Cost> cost, QSDK::JSONNode piggyData, bool usedConversion);

    std::string m_StationId;
    int m_StationIndex = 0;
    std::string m_Upgrade;
    std::shared_ptr<const Cost> m_Cost;
    bool m_usedConversion = false;
    QSDK::JSONNode m_PiggyData;
};

// The ticket count of a ticket booth changed; each booth keeps one record and raises it again.
struct UpdateTicketCount final : EventManager::BaseEvent
{
    UpdateTicketCount() = default;
    explicit UpdateTicketCount(int count) : m_Count(count) {}

    // Changes the count of a kept record before it is raised again.
    void SetCount(int count) { m_Count = count; }

    int m_Count = 0;
};

// An upgrade was selected in the station upgrade screen; raised on the station id.
struct UpgradeSelectedEvent final : EventManager::BaseEvent
{
    UpgradeSelectedEvent() = default;
    UpgradeSelectedEvent(std::string stationId, int stationIndex, std::string upgrade)
        : m_StationId(std::move(stationId)), m_StationIndex(stationIndex), m_Upgrade(std::move(upgrade))
    {
    }

    std::string m_StationId;
    int m_StationIndex = 0;
    std::string m_Upgrade;
};
} // namespace GameEvents
