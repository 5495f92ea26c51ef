#pragma once

// BoatBattle: a line-stage attraction. A customer whose turn has come takes one of several ticket
// places, then a free boat-control place where it steers a boat around the pond for the station's
// service time, is booked, waits at the prize counter and leaves by the exit (BoatBattleBehaviour).
// When every boat is taken after its ticket the customer goes straight to the exit, unbooked. The
// boats wander inside the pond rectangle while their control place is taken.
//
// Ticket and control places are lines of one person, gathered from the station's active lines when
// it is created; each station keeps its own.

#include "stations/Station.h"

#include "Engine/Vector2.h"
#include "Engine/Vector3.h"
#include "Engine/WeakRef.h"

#include <vector>

class Customer;
class Line;
class Waypoint;

class BoatBattle : public Station
{
public:
    // Seconds at the ticket place: the visit uses a fixed second; the tuned value is offered here.
    static constexpr float TICKET_STEP_TIME = 1.0f;

    // A free ticket place with the customer added; null when every place is taken.
    Line* FindTicketLine(Customer* customer);
    // A free control place with the customer added; when none is free (someone walks to it), a
    // random control place without adding the customer; null without control places.
    Line* FindBoatControlLine(Customer* customer);
    Line* FindPrizesLine() const;
    Waypoint* GetBoatBattleExit() const;
    float GetTicketTimer() const { return m_TicketTimer; }
    float GetPrizesTimer() const { return m_PrizesTimer; }
    Engine::Vector2 GetBounds() const { return {m_boatAreaWidth, m_boatAreaHeight}; }
    Engine::Vector3 GetCenter() const { return m_center; }
    bool IsStationActive() const { return true; }
    // Every control place has someone in it or walking to it; true without control places.
    bool IsAtCapacity() override;
    const std::vector<Engine::WeakRef<Line>>& GetTicketLines() const { return m_TicketLines; }
    const std::vector<Engine::WeakRef<Line>>& GetBoatControlLines() const { return m_BoatControlLines; }

    // Registers the component type "BoatBattle" and its fields for scene and prefab files.
    static void RegisterType();

    // Scene-set; the timers are replaced by tuning "gameplay" -> "boatBattle" -> "ticketTimer" and
    // "prizeTimer".
    float m_TicketTimer = 1.0f;
    float m_PrizesTimer = 3.0f;
    float m_boatAreaWidth = 60.0f;
    float m_boatAreaHeight = 40.0f;
    Engine::Vector3 m_center;
    Engine::WeakRef<Line> m_PrizesLine;
    Engine::WeakRef<Waypoint> m_BoatBattleExit;

protected:
    void Awake() override;

private:
    std::vector<Engine::WeakRef<Line>> m_TicketLines;
    std::vector<Engine::WeakRef<Line>> m_BoatControlLines;
    std::vector<Line*> m_AvailableTicketLines;
    std::vector<Line*> m_AvailableBoatControlLines;
};
