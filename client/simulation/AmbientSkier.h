#pragma once

// AmbientSkier: a skier of a SkiHill. Spawned, it skis its run with its navigation agent off, steering
// towards each position in turn (runs descend towards smaller x: a position is passed once the skier's
// x is below it); after the last one it warps onto the walkable ground, walks to the chair lift and goes
// back to the hill's idle queue there. A failed warp leaves it skiing on its last stretch, and the warp
// is tried again on every tick while it stays past its last position.

#include "simulation/Person.h"

#include "Engine/Vector3.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <vector>

namespace Engine
{
class GameObject;
}

class SkiHill;

class AmbientSkier : public Person
{
public:
    // Starts a run from where the skier stands (see the class comment).
    void Spawn();
    // Agent off, back into the idle queue, hidden at the hill's spawn point.
    void Despawn();
    // On to the next position of the run, or the end of the run after the last.
    void UpdateTarget();
    void EnableSkiEquipment(bool enabled);
    // Every arm's local rotation about its own x axis.
    void RotateArms(float degrees);
    // One steering step towards the current target (the skier turns along its velocity).
    void UpdateSkierMovement();

    void OnUpdate() override;

    bool IsSkiing() const { return m_Skiing; }
    Engine::Vector3 GetCurrentTarget() const { return m_currentTargetWaypoint; }
    const std::vector<Engine::Vector3>& GetRoute() const { return m_skiWaypoints; }

    static void RegisterType();

    std::vector<Engine::WeakRef<Engine::GameObject>> m_skiEquipment;
    float m_speed = 2.5f;
    float m_force = 1.5f;
    std::vector<Engine::WeakRef<Engine::GameObject>> m_arms;
    Engine::WeakRef<Engine::GameObject> m_skierModel;
    Engine::WeakRef<SkiHill> SkilHill;

private:
    Engine::Vector3 m_currentVeloctiy;
    Engine::Vector3 m_desiredVelocity;
    Engine::Vector3 m_steeringForce;
    std::vector<Engine::Vector3> m_skiWaypoints;
    Engine::Vector3 m_currentTargetWaypoint;
    std::int32_t waypointIndex = 0;
    // Between Spawn and the successful warp at the end of the run.
    bool m_Skiing = false;
};
