#pragma once

// BarLine: one of the bar's two standing lines, the waiting area (kind WaitingForBar) or the places
// at the counter (kind AtBar). Its places are the waypoints placed under it, not computed slots; a
// customer takes a free one and marks it occupied. The counter line also counts the customers who
// stand there and have not been chosen by a bartender yet.
//
// Everyone standing at the counter is at its head (a bartender may serve any of them); on the
// waiting line only the front customer is.

#include "stations/Line.h"

#include "Engine/WeakRef.h"

#include <vector>

class Customer;
class Waypoint;

class BarLine : public Line
{
public:
    // A waypoint of the line that is not occupied, uniformly at random; null when all are.
    Waypoint* GetAvailableWaypoint() const;
    // Clears the list and fills it with the line's customers, head first.
    std::vector<Customer*>& GetCustomersInLine(std::vector<Customer*>& customers) const;
    void IncrementCustomersWaitingToBeServed() { ++m_customersWaitingToBeServed; }
    // Never below 0.
    void DecrementCustomersWaitingToBeServed();
    int GetNumberOfCustomersWaitingToBeServed() const { return m_customersWaitingToBeServed; }
    bool IsHeadOfLine(const Person* person) const override;
    const std::vector<Engine::WeakRef<Waypoint>>& GetLinePositions() const { return m_linePositions; }

    // Registers the component type "BarLine" and its fields for scene and prefab files.
    static void RegisterType();

protected:
    // The line's places are the waypoints under it; its slot count is their number.
    void Awake() override;

private:
    std::vector<Engine::WeakRef<Waypoint>> m_linePositions;
    int m_customersWaitingToBeServed = 0;
};
