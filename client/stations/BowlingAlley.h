#pragma once

// BowlingAlley: a station with a service counter, bowling lanes, a pool of balls and waiting seats.
// A customer heading for it queues in the shortest line, is served at the counter for the first part
// of the service time, then bowls on a free lane for the rest, ball after ball; only then is it
// booked and released (BowlingBehaviour). With every lane busy it waits on a free seat, first come
// first served; with no seat either it is booked for the counter service and leaves. Capacity is the
// count of customers being handled against seats plus lanes.

#include "stations/Station.h"

#include "Engine/Vector3.h"
#include "Engine/WeakRef.h"

#include <deque>
#include <vector>

class BowlingLane;
class Customer;
class Line;

namespace Engine
{
class GameObject;
class Transform;
} // namespace Engine

class BowlingAlley : public Station
{
public:
    // Seconds at the counter and seconds of bowling: the station's stored service time (not the
    // tutorial override) split by the ratio.
    float GetCounterTimer() const;
    float GetBowlingTimer() const;
    bool IsAtCapacity() override;
    // Uniformly among lanes not occupied; null when none.
    BowlingLane* GetAvailableBowlingLane();
    // Uniformly among active seats with nobody on them; null when none.
    Line* GetAvailableSeat();
    // A random ball taken out of the pool and shown; null (error line) when the pool is empty.
    Engine::GameObject* GetBowlingBall();
    // Back to the pool: under the balls' parent at its origin, default size, hidden.
    void ReturnBowlingBall(Engine::GameObject* ball);
    void AddCustomerToWaitingList(Customer* customer);
    // Wakes the first seated customer still waiting, when there is one.
    void OnLaneOpened();

    float GetSplitRatio() const { return m_actionTimerSplitRatio; }
    std::size_t GetBallsInPool() const { return m_bowlingBalls.size(); }
    std::size_t GetCustomersWaitingForLane() const { return m_customersWaitingForLane.size(); }
    const std::vector<Engine::WeakRef<BowlingLane>>& GetLanes() const { return m_bowlingLanes; }

    // Customers handled by the alley's behaviours, from their Init until they leave.
    int NumberOfCustomers = 0;

    // Registers the component type "BowlingAlley" and its fields for scene and prefab files.
    static void RegisterType();

    // Scene-set.
    std::vector<Engine::WeakRef<BowlingLane>> m_bowlingLanes;
    std::vector<Engine::WeakRef<Engine::GameObject>> m_bowlingBalls;
    std::vector<Engine::WeakRef<Line>> m_seats;
    Engine::WeakRef<Engine::Transform> m_bowlingBallsParent;
    // Bowling share of the service time; replaced by tuning "gameplay" -> "bowlingAlley" ->
    // "timerSplitRatio".
    float m_actionTimerSplitRatio = 0.5f;
    Engine::Vector3 m_defaultBallSize{1.4f, 1.4f, 1.4f};

protected:
    void Awake() override;

private:
    std::vector<BowlingLane*> m_openLanes;
    std::vector<Line*> m_availableSeat;
    std::deque<Engine::WeakRef<Customer>> m_customersWaitingForLane;
};
