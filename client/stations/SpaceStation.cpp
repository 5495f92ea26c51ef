/*
 * Keeps the books of the space station: which cashier spots are free, which rides have room and
 * which seats are taken. A ride has two measures of use: m_NumCustomers includes customers who
 * have reserved but not yet arrived, while a mount's children show who is seated, so a full ride
 * can still have empty seats. GetFreeRide and GetFreeCounterWaypoint only answer a question;
 * SpaceStationBehaviour must make the reservation itself.
 */
#include "stations/SpaceStation.h"

#include "stations/AttractionFieldTypes.h"
#include "stations/AttractionTuning.h"
#include "stations/Waypoint.h"

#include "Engine/Animation/Animator.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Random.h"
#include "Engine/Transform.h"

#include <utility>

void SpaceStation::Ride::RemoveCustomer()
{
    // A count below 0 would let in more riders than m_Capacity, so a surplus removal is ignored.
    if (m_NumCustomers > 0)
        --m_NumCustomers;
}

Engine::Transform* SpaceStation::Ride::GetFreeMount() const
{
    for (const auto& entry : m_Mounts)
        if (Engine::Transform* mount = entry.Get(); mount != nullptr && mount->GetChildCount() == 0)
            return mount;
    return nullptr;
}

int SpaceStation::Ride::GetMountedCount() const
{
    int mounted = 0;
    for (const auto& entry : m_Mounts)
        if (const Engine::Transform* mount = entry.Get(); mount != nullptr && mount->GetChildCount() > 0)
            ++mounted;
    return mounted;
}

Engine::Animator* SpaceStation::Ride::GetAnimator() const
{
    return m_Animator.Get();
}

void SpaceStation::Awake()
{
    Station::Awake();
    CounterActionTime = AttractionTuning::ReadSeconds("spaceStation", "counterTimer", CounterActionTime);
    if (m_Rides.empty())
        Engine::Debug::LogError(GetName() + ": the space station has no rides");
    // GetFreeRide looks only at rides listed here, so each index must appear once: three rides
    // give 0, 1, 2 before the shuffle.
    m_RideOrder.clear();
    for (int i = 0; i < static_cast<int>(m_Rides.size()); ++i)
        m_RideOrder.push_back(i);
    ShuffleRideIndices();
}

// Swapping entries keeps each index in the list exactly once. With no rides the loop does not run,
// so no number is drawn from an empty range.
void SpaceStation::ShuffleRideIndices()
{
    const int count = static_cast<int>(m_RideOrder.size());
    for (int i = 0; i < count; ++i)
        std::swap(m_RideOrder[static_cast<std::size_t>(i)],
                  m_RideOrder[static_cast<std::size_t>(Engine::Random::Range(0, count))]);
}

Waypoint* SpaceStation::GetFreeCounterWaypoint() const
{
    for (const auto& entry : m_CounterWaypoints)
        if (Waypoint* spot = entry.Get(); spot != nullptr && !spot->IsOccupied())
            return spot;
    return nullptr;
}

// With the order 2, 0, 1 and ride 2 full, the answer is 0.
int SpaceStation::GetFreeRide()
{
    for (const int index : m_RideOrder)
    {
        if (m_Rides[static_cast<std::size_t>(index)].IsAtCapacity())
            continue;
        // Reordering the list inside its own loop works because index is a copy and the function
        // returns at once.
        ShuffleRideIndices();
        return index;
    }
    return -1;
}

SpaceStation::Ride* SpaceStation::GetRide(int index)
{
    // An index of -1, which the behaviour stores while it holds no ride, gives null here.
    return index >= 0 && index < static_cast<int>(m_Rides.size()) ? &m_Rides[static_cast<std::size_t>(index)]
                                                                  : nullptr;
}

void SpaceStation::RegisterType()
{
    // m_NumCustomers is left out, as it is a run-time count that starts at 0.
    Engine::ComponentRegistry::RegisterStruct<Ride>("SpaceStation.Ride")
        .Field("m_BehaviourState", &Ride::m_BehaviourState)
        .Field("m_EntranceWaypoint", &Ride::m_EntranceWaypoint)
        .Field("m_Capacity", &Ride::m_Capacity)
        .Field("m_Mounts", &Ride::m_Mounts)
        .Field("m_Animator", &Ride::m_Animator);
    auto builder = Engine::ComponentRegistry::RegisterComponent<SpaceStation>("SpaceStation");
    Station::RegisterFields<SpaceStation>(builder);
    builder.Field("m_CounterWaypoints", &SpaceStation::m_CounterWaypoints)
        .Field("m_Rides", &SpaceStation::m_Rides)
        .Field("CounterActionTime", &SpaceStation::CounterActionTime);
}
