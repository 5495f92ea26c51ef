#pragma once

// HedgeMaze: a walk-through attraction. A customer queues in the station's line, takes a free ticket
// post at the head, spends one second there, pays, wanders to three points of the maze drawn at random
// (each different from the one before) and leaves by the maze exit. The visits are
// HedgeMazeBehaviour's (handed over at the head of the line). The maze is never at capacity.
//
// Each maze keeps its own ticket posts, rebuilt from its active Ticket lines on every level change,
// so that posts an upgrade adds take customers at once and two mazes never share posts.

#include "stations/Station.h"

#include "Engine/WeakRef.h"

#include <vector>

class Customer;
class Line;
class Waypoint;

class HedgeMaze : public Station
{
public:
    // A post with nobody at it, uniformly at random, with the customer added; null (nothing added)
    // when every post is taken.
    Line* FindHedgeMazeLine(Customer* customer);
    // A maze point other than the excluded one, uniformly at random; any point when no other exists;
    // null for a maze without points.
    Waypoint* GetRandomWaypoint(const Waypoint* exclusionWaypoint) const;
    Waypoint* GetHedgeMazeExit() const;
    const std::vector<Line*>& GetTicketLines() const { return m_TicketLines; }

    void UpdateLevels(const std::string& upgradedUpgrade) override;
    bool IsAtCapacity() override { return false; }

    // Registers the component type "HedgeMaze" and its fields for scene and prefab files.
    static void RegisterType();

    // Template-set.
    Engine::WeakRef<Waypoint> m_hedgeMazeExit;
    std::vector<Engine::WeakRef<Waypoint>> m_hedgeMazeWaypoints;

private:
    std::vector<Line*> m_TicketLines;
};
