#pragma once

// TrafficFlowVIPVehicle: the VIP car. It drives the VIP arrival route, stops at the VIP place and lets
// the VIP (on one of its parents) get out at its second door; after the visit it takes the VIP exit
// route, and at its end the car's object is switched off (it is not pooled: the next visit switches
// it on again through VIP::Init).

#include "simulation/traffic/TrafficFlowVehicle.h"

#include "Engine/Transform.h"
#include "Engine/WeakRef.h"

#include <vector>

class TrafficFlowVIPVehicle : public TrafficFlowVehicle
{
public:
    // Where the VIP gets out: door 1 (door 0 without a second, the car's own position without doors).
    Engine::Vector3 GetVIPDoor() const;
    void DespawnVehicle() override;

    static void RegisterType();

    // Scene-set: the doors.
    std::vector<Engine::WeakRef<Engine::Transform>> m_spawnPoints;

protected:
    void OnPark(bool isParkingSpace) override;
};
