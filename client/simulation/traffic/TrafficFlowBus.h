#pragma once

// TrafficFlowBus: the bus of the bus service. Here: the door its passengers step out of; its stop,
// announcement and wait arrive with the bus.

#include "simulation/traffic/TrafficFlowVehicle.h"

#include "Engine/Transform.h"
#include "Engine/WeakRef.h"

class TrafficFlowBus : public TrafficFlowVehicle
{
public:
    // The door's position; the bus's own without a door.
    Engine::Vector3 GetBusDoor() const
    {
        const Engine::Transform* door = m_BusDoor.Get();
        return door != nullptr ? door->GetPosition() : GetTransform()->GetPosition();
    }

    Engine::WeakRef<Engine::Transform> m_BusDoor;
};
