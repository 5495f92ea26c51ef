#pragma once

// BuffetBehaviour: a customer's visit of the buffet, taken over at the head of the cash line. The
// customer reserves a free table seat, pays at the cash, leaves the line (which moves up), takes a
// tray at the first counter stop, waits at each stop while the tray fills one item a stop, sits down
// at its seat (the tray goes onto the table when the seat has one), eats, gives the tray back, is
// booked once and handed back.
//
// A buffet with no free seat at the head (its capacity keeps one for every customer it admits) lets
// the customer go unbooked; no free tray at the first stop leaves the customer's hands empty.

#include "stations/StationBehaviour.h"

#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

class Buffet;
class FoodTray;
class Line;

class BuffetBehaviour final : public StationBehaviour
{
public:
    enum class EBuffetState : int
    {
        AtCash = 0,
        MovingAlongBuffet = 1,
        MovingToTableSeat = 2,
        AtTable = 3,
    };

    void Init(Station* buffet, Customer* customer, Station::StationBehaviourType behaviourType) override;
    void OnStateComplete() override;

    EBuffetState GetState() const { return m_state; }
    FoodTray* GetFoodTray() const;
    Line* GetSeat() const;
    int GetStopIndex() const { return m_currentBuffetTableWaypointIndex; }

    // Registers the component type "BuffetBehaviour" for prefab files.
    static void RegisterType();

private:
    Engine::Coroutine WaitAtWaypoint(std::uint32_t visit);
    void WalkToStopOrSeat();
    void ArriveAtSeat();
    void Finish();

    Engine::WeakRef<Buffet> m_buffet;
    Engine::WeakRef<FoodTray> m_foodTray;
    Engine::WeakRef<Line> m_seat;
    EBuffetState m_state = EBuffetState::AtCash;
    int m_currentBuffetTableWaypointIndex = 0;
};
