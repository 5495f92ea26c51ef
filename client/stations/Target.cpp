/*
 * Picks random hit points on a flat disc whose facing is one of the transform's axes. GetLocalUp
 * gives the normal, GetToCircleEdgeVector a direction across it, and their cross product the
 * second direction in the plane.
 */
#include "stations/Target.h"

#include "simulation/RandomPoint.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Transform.h"

Engine::Vector3 Target::GetLocalUp() const
{
    const Engine::Transform* transform = GetTransform();
    switch (m_localUpDirection)
    {
    case EDirection::Right:
        return transform->GetRight();
    case EDirection::Forward:
        return transform->GetForward();
    case EDirection::Up:
    default:
        return transform->GetUp();
    }
}

Engine::Vector3 Target::GetToCircleEdgeVector() const
{
    const Engine::Transform* transform = GetTransform();
    // The result must be perpendicular to the normal: forward suits a Right normal, and left suits
    // both Up and Forward.
    return m_localUpDirection == EDirection::Right ? transform->GetForward() : -transform->GetRight();
}

Engine::Vector3 Target::GetRandomHitPosition() const
{
    const Engine::Vector2 p = RandomPoint::InsideUnitCircle() * m_Radius;
    const Engine::Vector3 normal = GetLocalUp();
    const Engine::Vector3 first = GetToCircleEdgeVector();
    const Engine::Vector3 second = Engine::Vector3::Cross(normal, first);
    // With m_Radius 2, a unit-circle point (0.5, 0) lands 1 unit from the centre along first. The
    // transform's scale does not enter.
    return GetTransform()->GetPosition() + first * p.x + second * p.y;
}

void Target::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<Target>("Target")
        .Field("m_Radius", &Target::m_Radius)
        .Field("m_localUpDirection", &Target::m_localUpDirection);
}
