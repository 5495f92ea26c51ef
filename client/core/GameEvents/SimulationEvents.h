#pragma once

// GameEvents records: Customers, vehicles, the bus and cleaning services, VIP visits, offline earnings.
// Raised and heard through EventManager; every record travels on the channel "" unless its
// comment names another.

#include "core/EventManager.h"
#include "core/GameEvents/ForwardDeclarations.h"

#include "Engine/WeakRef.h"

#include <utility>

namespace GameEvents
{
// The bus service became available or unavailable.
struct BusServiceAvailableEvent final : EventManager::BaseEvent
{
    BusServiceAvailableEvent() = default;
    explicit BusServiceAvailableEvent(bool available) : m_Available(available) {}

    bool m_Available = false;
};

// The bus service was claimed; the number of customers the bus brings.
struct BusServiceClaimedEvent final : EventManager::BaseEvent
{
    BusServiceClaimedEvent() = default;
    explicit BusServiceClaimedEvent(int numCustomers) : m_NumCustomers(numCustomers) {}

    int m_NumCustomers = 0;
};

// The cleaning service became active or inactive.
struct CleaningServiceActiveEvent final : EventManager::BaseEvent
{
    CleaningServiceActiveEvent() = default;
    explicit CleaningServiceActiveEvent(bool active) : m_Active(active) {}

    bool m_Active = false;
};

// A customer finished an action at a station.
struct CostomerActionAtStation final : EventManager::BaseEvent
{
    CostomerActionAtStation() = default;
    CostomerActionAtStation(Engine::WeakRef<Customer> customer, Engine::WeakRef<Station> station)
        : m_Customer(std::move(customer)), m_Station(std::move(station))
    {
    }

    Engine::WeakRef<Customer> m_Customer;
    Engine::WeakRef<Station> m_Station;
};

// A customer was turned away at a station (whether for lack of tickets).
struct CustomerRejected final : EventManager::BaseEvent
{
    CustomerRejected() = default;
    CustomerRejected(Engine::WeakRef<Station> station, bool onTickets)
        : m_Station(std::move(station)), m_OnTickets(onTickets)
    {
    }

    Engine::WeakRef<Station> m_Station;
    bool m_OnTickets = false;
};

// A customer was spawned (one shared record, raised again for every spawn).
struct CustomerSpawned final : EventManager::BaseEvent
{
};

// A customer vehicle found no parking.
struct NoParking final : EventManager::BaseEvent
{
};

// The offline earnings were claimed.
struct OfflineEarningsClaimed final : EventManager::BaseEvent
{
};

// The offline-earnings step after a map load is over (shown or skipped).
struct PostOfflineEarnings final : EventManager::BaseEvent
{
};

// A customer reached the head of a station's line.
struct ReachedHeadOfLine final : EventManager::BaseEvent
{
    ReachedHeadOfLine() = default;
    ReachedHeadOfLine(Engine::WeakRef<Customer> customer, Engine::WeakRef<Station> station)
        : m_Customer(std::move(customer)), m_Station(std::move(station))
    {
    }

    Engine::WeakRef<Customer> m_Customer;
    Engine::WeakRef<Station> m_Station;
};

// The cleaning-service state must be read again.
struct RefreshCleaningServiceStateEvent final : EventManager::BaseEvent
{
};

// A special customer was spawned (one shared record, raised again for every spawn).
struct SpecialCustomerSpawned final : EventManager::BaseEvent
{
};

// A VIP visit became active or inactive.
struct VIPActiveEvent final : EventManager::BaseEvent
{
    VIPActiveEvent() = default;
    explicit VIPActiveEvent(bool active) : m_Active(active) {}

    bool m_Active = false;
};
} // namespace GameEvents
