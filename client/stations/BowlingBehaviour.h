#pragma once

// BowlingBehaviour: a customer's visit of a bowling alley, from the moment it heads for the station
// until it has bowled its time. It queues in the shortest line, is served at the counter (a fixed
// timer, sped up by a manager), then bowls on a free lane, or first waits seated for one. Bowling
// time is counted in plain frame time from the lane assignment and compared only when a throw ends:
// a throw under way, or begun after the time ran out, is always finished. Then the lane opens for the
// first seated customer and the customer is booked once and handed back.

#include "stations/StationBehaviour.h"

#include "Engine/WeakRef.h"

class BowlingAlley;
class BowlingLane;
class Line;

namespace Engine
{
class GameObject;
class Transform;
} // namespace Engine

class BowlingBehaviour : public StationBehaviour
{
public:
    enum class EBowlingState : int
    {
        MoveToStation = 0,
        JoinLine = 1,
        AtCounter = 2,
        MovingToSeat = 3,
        WaitingForLane = 4,
        MovingToBallPickupPos = 5,
        MovingToThrowPos = 6,
        Bowling = 7,
    };

    void Init(Station* station, Customer* customer, Station::StationBehaviourType behaviourType) override;
    void OnStateComplete() override;
    // The head-of-line callback given to the counter line.
    void OnReachedHeadOfLine();
    // Counts the bowling time while a lane is assigned.
    void OnUpdate() override;

    EBowlingState GetState() const { return m_state; }
    BowlingLane* GetLane() const;
    float GetBowlingTime() const { return m_bowlingTime; }
    float GetBowlingTimer() const { return m_bowlingTimer; }
    int GetThrows() const { return m_Throws; }

    // Registers the component type "BowlingBehaviour" for prefab files.
    static void RegisterType();

private:
    void TakeLane(BowlingLane* lane);
    void Leave(bool book);

    Engine::WeakRef<BowlingAlley> m_bowlingAlley;
    Engine::WeakRef<BowlingLane> m_bowlingLane;
    Engine::WeakRef<Engine::GameObject> m_bowlingBall;
    Engine::WeakRef<Line> m_line;
    Engine::WeakRef<Line> m_seat;
    Engine::WeakRef<Engine::Transform> m_moveToPos;
    EBowlingState m_state = EBowlingState::MoveToStation;
    float m_bowlingTime = 0.0f;
    float m_bowlingTimer = 0.0f;
    int m_Throws = 0;
    // The visit counts in the alley's NumberOfCustomers.
    bool m_Counted = false;
};
