#pragma once

// Bar: a food-and-drink station where a customer orders a drink from a bartender and drinks it,
// either standing at the counter and then seated at a table, or on a counter stool from start to end.
// Customers who find no place at once stand in the waiting area until one frees up. The visits are
// BarBehaviour's (handed over as the customer heads for the bar); the staff are Bartenders.
//
// The service time is the SDK's action time itself (a tutorial's override does not apply), cut by the
// split ratio (tuning "gameplay" -> "bar" -> "timerSplitRatio", default 0.5): the bar stage lasts
// m_ActionTime x (1 - ratio), the drinking stage m_ActionTime x ratio.
//
// The searches only look: the caller joins the seat line or marks the waypoint occupied. A customer
// who stands at the counter holds the table seat it will drink at from the moment it takes its place,
// so that it is never served without somewhere to drink.

#include "stations/Station.h"

#include "Engine/WeakRef.h"

#include <vector>

class BarLine;
class Customer;
class Line;
class Waypoint;

class Bar : public Station
{
public:
    // A free table seat (nobody in it), uniformly at random; null when all are taken.
    Line* GetAvailableTableSeat();
    // A free counter stool, drawn the same way.
    Line* GetAvailableBarCounterSeat();
    // Null while no table seat is free; else a free place of the counter line, or null.
    Waypoint* GetAvailableStandingAtBarWaypoint();
    BarLine* GetInteractionLine() const;
    BarLine* GetWaitingLine() const;
    // The bar waypoint nearest the customer (straight line, first of equals); null without any.
    Waypoint* GetCustomerWaypoint(const Customer* customer) const;
    float GetBarTimer() const { return m_ActionTime * (1.0f - m_actionTimerSplitRatio); }
    float GetTableTimer() const { return m_ActionTime * m_actionTimerSplitRatio; }
    float GetSplitRatio() const { return m_actionTimerSplitRatio; }
    const std::vector<Line*>& GetTableSeats() const { return m_tableSeats; }
    const std::vector<Line*>& GetBarCounterSeats() const { return m_barCounterSeats; }

    void UpdateLevels(const std::string& upgradedUpgrade) override;
    // At capacity once the customers at the counter, waiting, at the tables and on the stools are at
    // least as many as the tables' seats and the stools together.
    bool IsAtCapacity() override;
    void StationCompletePresentation() override;

    // Registers the component type "Bar" and its fields for scene and prefab files.
    static void RegisterType();

protected:
    void Awake() override;

private:
    void RebuildSeatsAndStaff();
    Line* PickFreeSeat(const std::vector<Line*>& seats);

    std::vector<Engine::WeakRef<Waypoint>> m_waypoints;
    Engine::WeakRef<BarLine> m_barWaitingLine;
    Engine::WeakRef<BarLine> m_barInteractionLine;
    std::vector<Line*> m_tableSeats;
    // Shared with the bartenders (they keep a pointer to this very list).
    std::vector<Line*> m_barCounterSeats;
    float m_actionTimerSplitRatio = 0.5f;
};
