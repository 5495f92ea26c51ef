#pragma once

// SteeringMovement: a seek-steering mover that does not use the navigation mesh (boats, bumper
// cars). A subclass calls UpdateMovement from its own tick while it wants to move, fills m_target
// (in the parent's space), m_obstacles and the tuning fields, and overrides OnCollision and
// OnReachedTarget. Positions are local; the object faces its velocity.

#include "core/Updateable.h"

#include "Engine/Vector3.h"
#include "Engine/WeakRef.h"

#include <vector>

namespace Engine
{
class GameObject;
}

class SteeringMovement : public Updateable
{
public:
    // One step of the frame's delta: collision test, seek, clamped steering and velocity, move.
    virtual void UpdateMovement();
    // The nearest obstacle is closer than m_collisionDistance.
    virtual void OnCollision() {}
    // The target is closer than m_reachedTargetDistance (the seek still runs this step).
    virtual void OnReachedTarget() {}

    template <class T, class Builder> static void RegisterFields(Builder& builder)
    {
        builder.Field("m_speed", &T::m_speed)
            .Field("m_maxForce", &T::m_maxForce)
            .Field("m_collisionDistance", &T::m_collisionDistance)
            .Field("m_reachedTargetDistance", &T::m_reachedTargetDistance)
            .Field("m_obstacles", &T::m_obstacles);
    }

    float m_speed = 5.0f;
    float m_maxForce = 5.0f;
    float m_collisionDistance = 1.6f;
    float m_reachedTargetDistance = 2.0f;
    Engine::Vector3 m_desiredVelocity;
    Engine::Vector3 m_currentVeloctiy;
    Engine::Vector3 m_steeringForce;
    Engine::Vector3 m_target;
    std::vector<Engine::WeakRef<Engine::GameObject>> m_obstacles;
    Engine::WeakRef<Engine::GameObject> m_collisionObject;

protected:
    SteeringMovement() = default;

private:
    void CheckForCollision();
};
