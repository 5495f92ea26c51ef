#pragma once

// Buffet: a self-service food station. A customer queues at the cash, pays at the head (the cash
// stage), reserves a table seat as it does, takes a tray at the first stop of the buffet counter,
// fills it stop by stop, eats at its seat, and is booked once, after the meal. Waiters
// (BuffetEmployee) walk between the counter and their spots. The visits are BuffetBehaviour's (handed
// over at the head of the cash line).
//
// The service time is the SDK's action time itself, cut by the split ratio (tuning "gameplay" ->
// "buffet" -> "timerSplitRatio", default 0.95): the cash stage and each stop take m_ActionTime x
// (1 - ratio) (a stop half a second less, never below 0), the meal m_ActionTime x ratio.
//
// Capacity counts every customer of every line and every seat holder, once each, against the seats
// and the trays, so that no customer is admitted without both.

#include "stations/Station.h"

#include "Engine/WeakRef.h"

#include <vector>

class FoodTray;
class Line;
class Waypoint;

class Buffet : public Station
{
public:
    const std::vector<Engine::WeakRef<Waypoint>>& GetBuffetTableWaypoints() const
    {
        return m_buffetWaypoints;
    }
    // A waiter spot that is not occupied, uniformly at random; null when all are.
    Waypoint* GetAvailableWaiterWaypoint() const;
    // A seat with nobody in it, uniformly at random; null when all are taken.
    Line* GetAvailableTableSeat() const;
    // A hidden (free) tray, uniformly at random; null when every tray is in use.
    FoodTray* GetFoodTray() const;
    float GetBuffetLineTimer() const { return m_ActionTime * (1.0f - m_actionTimerSplitRatio); }
    float GetTableTimer() const { return m_ActionTime * m_actionTimerSplitRatio; }
    const std::vector<Line*>& GetTableSeats() const { return m_tableSeats; }

    void UpdateLevels(const std::string& upgradedUpgrade) override;
    bool IsAtCapacity() override;
    void StationCompletePresentation() override;

    // Registers the component type "Buffet" and its fields for scene and prefab files.
    static void RegisterType();

    // Template-set: the counter stops in walking order, the waiters' spots and the tray pool.
    std::vector<Engine::WeakRef<Waypoint>> m_buffetWaypoints;
    std::vector<Engine::WeakRef<Waypoint>> m_waiterWaypoints;
    std::vector<Engine::WeakRef<FoodTray>> m_foodTrays;

protected:
    void Awake() override;

private:
    void RebuildSeats();

    std::vector<Line*> m_tableSeats;
    float m_actionTimerSplitRatio = 0.95f;
};
