#pragma once

// HedgeMazeBehaviour: a customer's visit of the hedge maze, taken over at the head of the station's
// line. The customer waits at the head for a free ticket post (retrying every frame), walks there and
// leaves the line, spends one second at the post, pays as it leaves the post (booked straight through
// the station, so the visit raises no GameEvents::CostomerActionAtStation; its money shows before the
// walk, and a payout of 0 or less changes nothing of it), walks to three maze points, each different
// from the one before, and leaves by the exit. A maze without points sends it straight to the exit;
// one without an exit hands it back after the walk.

#include "stations/StationBehaviour.h"

#include "Engine/WeakRef.h"

class HedgeMaze;
class Line;
class Waypoint;

class HedgeMazeBehaviour final : public StationBehaviour
{
public:
    enum class HedgeMazeState : int
    {
        WaitForFreeHedgeMazeLine = 0,
        GoToHedgeMazeLine = 1,
        UseHedgeMazeLine = 2,
        GoToHedgeMazeWaypoint1 = 3,
        GoToHedgeMazeWaypoint2 = 4,
        GoToHedgeMazeWaypoint3 = 5,
        MoveToExit = 6,
    };

    // Seconds spent at the ticket post.
    static constexpr float TICKET_TIME = 1.0f;

    void Init(Station* hedgeMaze, Customer* customer, Station::StationBehaviourType behaviourType) override;
    void OnStateComplete() override;
    void OnUpdate() override;

    HedgeMazeState GetHedgeMazeState() const { return m_State; }
    Line* GetHedgeMazeLine() const;
    Waypoint* GetCurrentDestination() const;

    // Registers the component type "HedgeMazeBehaviour" for prefab files.
    static void RegisterType();

private:
    void GoToPost(Line* post);
    // Walks to the next maze point (or on to the exit when the maze has none) in the given state.
    void WalkToPoint(HedgeMazeState next);
    void WalkToExit();

    Engine::WeakRef<HedgeMaze> m_HedgeMaze;
    HedgeMazeState m_State = HedgeMazeState::WaitForFreeHedgeMazeLine;
    Engine::WeakRef<Line> m_HedgeMazeLine;
    Engine::WeakRef<Waypoint> m_HedgeMazeCurrentDestination;
    Engine::WeakRef<Waypoint> m_HedgeMazeExit;
};
