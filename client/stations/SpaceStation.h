#pragma once

// SpaceStation: a station with cashier spots and three rides of different kinds (an anti-gravity
// chamber, a gimbal chair, a shuttle simulator). Customers queue in the ordinary lines; at the head a
// customer takes a free cashier spot, pays there for the fixed counter time once a ride has room (the
// place is reserved from that moment), is booked, rides on a free seat mount for the service time and
// is put back on the ground at the ride's entrance (SpaceStationBehaviour).
//
// Rides are visited in an order that is reshuffled after every choice, so that over many choices
// with equal room every ride is taken. A ride is identified by its index in m_Rides, which never
// changes.

#include "stations/SpaceStationBehaviour.h"
#include "stations/Station.h"

#include "Engine/FieldTraits.h"
#include "Engine/WeakRef.h"

#include <vector>

class Waypoint;

namespace Engine
{
class Animator;
class Transform;
} // namespace Engine

class SpaceStation : public Station
{
public:
    // One ride; scene data apart from the rider count.
    struct Ride
    {
        // The ride's kind: AntiGravity, GimbalChair or ShuttleSim.
        SpaceStationBehaviour::ESpaceStationState m_BehaviourState =
            SpaceStationBehaviour::ESpaceStationState::AntiGravity;
        // Where riders walk to, and where they are put back afterwards.
        Engine::WeakRef<Waypoint> m_EntranceWaypoint;
        int m_Capacity = 1;
        // Seat mounts; a mount is free while it has no child. At least m_Capacity of them.
        std::vector<Engine::WeakRef<Engine::Transform>> m_Mounts;
        Engine::WeakRef<Engine::Animator> m_Animator;
        // Riders counted from the ride choice (before paying) until they get off.
        int m_NumCustomers = 0;

        bool IsAtCapacity() const { return m_NumCustomers >= m_Capacity; }
        void AddCustomer() { ++m_NumCustomers; }
        void RemoveCustomer();
        // The first mount without a child; null when none.
        Engine::Transform* GetFreeMount() const;
        // Mounts with a rider on them.
        int GetMountedCount() const;
        Engine::Animator* GetAnimator() const;
    };

    // The first cashier spot, in array order, that is not occupied; null when all are taken.
    Waypoint* GetFreeCounterWaypoint() const;
    // The index of the first ride, in the current order, with room; the order is then reshuffled.
    // -1 (order unchanged) when every ride is at capacity.
    int GetFreeRide();
    Ride* GetRide(int index);
    const std::vector<Ride>& GetRides() const { return m_Rides; }
    void ShuffleRideIndices();
    float GetCounterActionTime() const { return CounterActionTime; }

    // Registers the component type "SpaceStation" and its fields for scene and prefab files.
    static void RegisterType();

    // Scene-set.
    std::vector<Engine::WeakRef<Waypoint>> m_CounterWaypoints;
    std::vector<Ride> m_Rides;
    // Replaced by tuning "gameplay" -> "spaceStation" -> "counterTimer".
    float CounterActionTime = 2.0f;

protected:
    void Awake() override;

private:
    // The order in which rides are tried: positions of m_Rides.
    std::vector<int> m_RideOrder;
};

ENGINE_STRUCT_FIELDS(SpaceStation::Ride)
