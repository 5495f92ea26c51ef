#pragma once

// SpecialCustomer: an alien or fantasy visitor (CustomerType Alien or Fantasy), from the simulation's
// special pool. It arrives through a teleporter (or, where the spawn table says so, by car), walks
// first to a random special ticket display, queues there and is sold a ticket for a special theater at
// the head of the line, with no action timer. With a ticket it visits every unlocked special station
// in random order, then watches its film and leaves like any customer; leaving through a teleporter,
// the exit pad's warp-out effect plays and it vanishes 0.25 s later. Without a ticket (no special
// theater has room) it shows its angry emoji and leaves at once.
//
// A special customer on a map without a special display has nowhere to buy a ticket: it leaves at
// once. One that came by car walks back to it and sends it away, as any customer does.
//
//   customer->Init(CustomerType::Alien, nullptr, teleporter);   // SimManager, on a pad's arrival

#include "simulation/Customer.h"

#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

class SpecialTicketDisplay;

class SpecialCustomer : public Customer
{
public:
    // Seconds between the pad's warp-out effect and the customer's return to its pool.
    static constexpr float WARP_OUT_DELAY = 0.25f;
    // The one record raised again for every special customer's start.
    static GameEvents::SpecialCustomerSpawned& spawnEvent();

    void Init(CustomerType customerType, TrafficFlowVehicle* vehicle, Teleporter* teleporter) override;
    void OnStateComplete() override;
    void GetNextStation(bool ignorePoster) override;
    void OnReachedHeadOfLine() override;

    SpecialTicketDisplay* GetSpecialDisplay() const;
    // The customer is in (or walking to) a display line: its next head of line is the ticket sale.
    bool IsInteractingWithSpecialDisplay() const { return m_interactWithSpecialDisplay; }

    // Registers the component type "SpecialCustomer" and its fields for prefab files.
    static void RegisterType();

protected:
    // To a random special display; leaving at once when the map has none.
    void MoveToSpecialDisplay();
    // At the display: to the approach point of its shortest line.
    void InteractWithSpecialDisplay();
    void JoinLine();
    void WaitInLine();
    Engine::Coroutine DespawnCustomerAndPlayEffect();

    Engine::WeakRef<SpecialTicketDisplay> m_specialDisplay;
    bool m_interactWithSpecialDisplay = false;
};
