#pragma once

// AmbientPeopleArea: a corner of the map filled at start with people who wander around their spot for
// as long as the map is open (each waypoint gets one on an even draw of 1..100), and seated figures
// shown or hidden at random (half of them).

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <vector>

class AmbientPersonPool;
class Waypoint;

namespace Engine
{
class GameObject;
}

class AmbientPeopleArea : public Engine::Behaviour
{
public:
    // One wandering walker at the waypoint; nothing when the pool is empty.
    void SpawnPerson(Waypoint* waypoint);

    // Registers the component type "AmbientPeopleArea" and its fields for scene files.
    static void RegisterType();

    // Points at the ambient manager's pool, the only one that is filled.
    Engine::WeakRef<AmbientPersonPool> m_personPool;
    std::vector<Engine::WeakRef<Waypoint>> m_ambientWaypoints;
    std::vector<Engine::WeakRef<Engine::GameObject>> m_SeatedPeople;

protected:
    void Start() override;
};
