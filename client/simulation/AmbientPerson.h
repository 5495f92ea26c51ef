#pragma once

// AmbientPerson: a passer-by who is not a customer. It walks from the waypoint it was spawned at to a
// next one and goes back to the ambient pool there, or, as a wanderer, goes back and forth among the
// next points of its spawn waypoint for as long as the map is open. Its model is made once per pooled
// person.

#include "simulation/Person.h"
#include "world/IObjectPoolInitializer.h"

#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

class AmbientWaypoint;
class HumanModel;
class Waypoint;

namespace Engine
{
class Transform;
class GameObject;
} // namespace Engine

class AmbientPerson : public Person, public IObjectPoolInitializer
{
public:
    void PoolInitialize() override {}

    // Prepares and starts a walker at that waypoint (see the class comment).
    void Init(Waypoint* waypoint, bool wanderBehaviour);
    // Standing pose (with a rig) and the navigation agent on.
    void Stand();
    // The arrival callback: a wanderer waits and walks on, any other walker goes back to the pool.
    void OnStateComplete();
    // Waits 1.5 to 4 s, then walks to another next point of the spawn waypoint.
    Engine::Coroutine MoveToNextWaypoint();

    bool IsWanderer() const { return m_WanderBehaviour; }
    AmbientWaypoint* GetCurrentWaypoint() const;
    Engine::GameObject* GetCharacterModel() const { return m_CharacterModel.Get(); }

    // Registers the component type "AmbientPerson" and its fields for prefab files.
    static void RegisterType();

    Engine::WeakRef<Engine::Transform> m_CharacterParent;

protected:
    void Awake() override;

private:
    void WalkToNext();

    Engine::WeakRef<HumanModel> m_HumanModel;
    bool m_WanderBehaviour = false;
    Engine::WeakRef<AmbientWaypoint> m_CurrentWaypoint;
    Engine::WeakRef<Engine::GameObject> m_CharacterModel;
};
