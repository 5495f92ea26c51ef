/*
 * Steers an object towards m_target, one step per call. UpdateMovement first picks the nearest
 * live obstacle, then lets the subclass react through its callbacks, and turns the target into a
 * velocity only afterwards. A target or speed changed in a callback therefore counts in the same
 * step.
 */
#include "simulation/SteeringMovement.h"

#include "Engine/GameObject.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"

namespace
{
Engine::Vector3 ClampLength(Engine::Vector3 v, float maxLength)
{
    // A vector over the limit keeps its direction: (3, 0, 4) with a limit of 2.5 has length 5 and
    // becomes (1.5, 0, 2).
    const float length = v.Magnitude();
    if (length > maxLength && length > 0.0f)
        return v * (maxLength / length);
    return v;
}
} // namespace

void SteeringMovement::CheckForCollision()
{
    const Engine::Vector3 position = GetTransform()->GetLocalPosition();
    Engine::GameObject* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (const auto& entry : m_obstacles)
    {
        Engine::GameObject* obstacle = entry.Get();
        if (obstacle == nullptr)
            continue;
        const float distance =
            Engine::Vector3::Distance(position, obstacle->GetTransform()->GetLocalPosition());
        if (nearest == nullptr || distance < nearestDistance)
        {
            nearest = obstacle;
            nearestDistance = distance;
        }
    }
    // Stored before OnCollision so that the override can read it. It is set even when the obstacle
    // is out of range, and null when none is alive.
    m_collisionObject = nearest;
    if (nearest != nullptr && nearestDistance < m_collisionDistance)
        OnCollision();
}

void SteeringMovement::UpdateMovement()
{
    CheckForCollision();

    Engine::Transform* transform = GetTransform();
    const Engine::Vector3 position = transform->GetLocalPosition();
    if (Engine::Vector3::Distance(position, m_target) < m_reachedTargetDistance)
        OnReachedTarget();
    // The target the callback may just have moved.
    m_desiredVelocity = (m_target - position).Normalized() * m_speed;

    const float dt = Engine::Time::GetDeltaTime();
    m_steeringForce = ClampLength(m_desiredVelocity - m_currentVeloctiy, m_maxForce);
    m_currentVeloctiy = ClampLength(m_currentVeloctiy + m_steeringForce * dt, m_speed);

    // The position is read again because OnReachedTarget may have moved the object.
    transform->SetLocalPosition(transform->GetLocalPosition() + m_currentVeloctiy * dt);
    if (m_currentVeloctiy.SqrMagnitude() > 0.0f)
        transform->SetRotation(Engine::Quaternion::LookRotation(m_currentVeloctiy.Normalized()));
}
