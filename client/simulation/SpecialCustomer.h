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

    // Placement after a map load. A special customer never comes from an underground place; the
    // drive-in and leaving placements are the customer's own.
    void InitRepopulate(CustomerType customerType, TrafficFlowCustomerVehicle* customerVehicle, Teleporter* teleporter,
                        bool isParkedUnderground) override;
    // Walking from a pad of its teleporter to a random display; false (untouched) without a display or
    // an unlocked pad to walk from.
    bool RepopulateEntering() override;
    // In a display's line (the sale follows at its head) or walking from a pad of a random teleporter
    // to the display; false (untouched) on a map without a display.
    bool RepopulateTicketBooth() override;
    // With a ticket from a display (unbooked), at or heading to a random special station.
    bool RepopulateStation() override;
    // With a ticket from a display (unbooked), seated in its theater by the theater behaviour.
    bool RepopulateTheaters() override;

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
    bool IsSpecialType() const;
    // A ticket from a random display for a customer being placed (the display books none then).
    bool BuyRepopulatedSpecialTicket();

    Engine::WeakRef<SpecialTicketDisplay> m_specialDisplay;
    bool m_interactWithSpecialDisplay = false;
};
