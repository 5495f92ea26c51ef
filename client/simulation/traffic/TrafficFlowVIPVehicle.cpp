/*
 * Runs the car that brings the VIP: when its route parks it, the VIP found among its parents is
 * spawned at one of its doors, and at the end of the exit route the car leaves the update list.
 */
#include "simulation/traffic/TrafficFlowVIPVehicle.h"

#include "core/Updater.h"
#include "simulation/VIP.h"

#include "ui/ActiveToggler.h"

#include "Engine/Animation/Animator.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"

Engine::Vector3 TrafficFlowVIPVehicle::GetVIPDoor() const
{
    const Engine::Transform* door = nullptr;
    if (m_spawnPoints.size() > 1)
        door = m_spawnPoints[1].Get();
    else if (!m_spawnPoints.empty())
        door = m_spawnPoints[0].Get();
    return door != nullptr ? door->GetPosition() : GetTransform()->GetPosition();
}

void TrafficFlowVIPVehicle::OnPark(bool isParkingSpace)
{
    (void)isParkingSpace;
    VIP* vip = GetComponentInParent<VIP>(true);
    if (vip == nullptr)
    {
        Engine::Debug::LogError(GetName() + ": the VIP car has no VIP among its parents; it stays parked");
        return;
    }
    vip->SpawnPerson(GetVIPDoor());
}

// Replaces the base version without calling it, so the car is not handed to SimManager. Its object
// is just deactivated, which ReachedEndOfPath and MoveToNextTrafficPath notice through
// GetActiveInHierarchy.
void TrafficFlowVIPVehicle::DespawnVehicle()
{
    GetGameObject()->SetActive(false);
    Updater::Instance()->DeregisterForUpdate(this);
}

void TrafficFlowVIPVehicle::RegisterType()
{
    auto builder =
        Engine::ComponentRegistry::RegisterComponent<TrafficFlowVIPVehicle>("TrafficFlowVIPVehicle");
    TrafficFlowVehicle::RegisterFields<TrafficFlowVIPVehicle>(builder);
    builder.Field("m_spawnPoints", &TrafficFlowVIPVehicle::m_spawnPoints);
}
