#pragma once

// SpaceStationBehaviour: a customer's visit of a space station, from the head of its line until it is
// back on the ground after its ride. It waits (ticking) at the head of its line for a free cashier
// spot, leaves the line for it, waits there for a ride with room, pays for the counter time, is
// booked, walks to the ride, is fixed to a free seat mount and rides for the service time. A ride's
// animation flag stays on while anybody rides it and is cleared when its last rider gets off.

#include "stations/StationBehaviour.h"

#include "Engine/WeakRef.h"

class SpaceStation;
class Waypoint;

namespace Engine
{
class Transform;
}

class SpaceStationBehaviour : public StationBehaviour
{
public:
    // The steps of a visit; AntiGravity, GimbalChair and ShuttleSim double as the ride kinds.
    enum class ESpaceStationState : int
    {
        HeadOfLine = 0,
        MoveToCounter = 1,
        WaitForFreeRide = 2,
        PayCashier = 3,
        MoveToRide = 4,
        AntiGravity = 5,
        GimbalChair = 6,
        ShuttleSim = 7,
        RideEnded = 8,
    };

    static constexpr float ANTI_GRAVITY_ARMS = -120.0f;
    static constexpr float ANTI_GRAVITY_TIMER_OFFSET = 10.0f;
    static constexpr float GIMBAL_TIMER_OFFSET = 6.0f;

    void Init(Station* station, Customer* customer, Station::StationBehaviourType behaviourType) override;
    void OnStateComplete() override;
    // Acts only at the head of the line and while waiting for a free ride.
    void OnUpdate() override;
    ESpaceStationState GetState() const { return m_State; }
    // The index of the reserved ride in the station's list; -1 without one.
    int GetRideIndex() const { return m_Ride; }

    // Registers the component type "SpaceStationBehaviour" for prefab files.
    static void RegisterType();

private:
    void ReserveRide(int ride);
    void StartRide();
    void RemoveFromRide();

    Engine::WeakRef<SpaceStation> m_SpaceStation;
    ESpaceStationState m_State = ESpaceStationState::HeadOfLine;
    Engine::WeakRef<Waypoint> m_CounterWaypoint;
    int m_Ride = -1;
    Engine::WeakRef<Engine::Transform> m_OriginalParent;
};
