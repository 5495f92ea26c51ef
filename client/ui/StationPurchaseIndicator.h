#pragma once

// StationPurchaseIndicator: the in-world marker over a station that can be bought. The station
// makes it (Station::TryCreate3DPurchaseIndicator) and points it at itself. Here: its station and
// its tap area; its own updates and the build office it opens arrive with the station screens.

#include "Engine/Behaviour.h"
#include "Engine/Vector3.h"
#include "Engine/WeakRef.h"

class Station;

class StationPurchaseIndicator : public Engine::Behaviour
{
public:
    // The box collider of the indicator's object gets this size (made when there is none).
    void CreateBoxCollider(Engine::Vector3 size);

    // Registers the component type "StationPurchaseIndicator" for prefab files.
    static void RegisterType();

    // The station the indicator belongs to.
    Engine::WeakRef<Station> m_Station;
};
