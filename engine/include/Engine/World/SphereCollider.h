#pragma once
// SphereCollider: a sphere in the object's space; its world radius is the local radius times the
// largest axis of the object's world scale (see Collider.h).

#include "Engine/Vector3.h"
#include "Engine/World/Collider.h"

namespace Engine::World
{
class SphereCollider : public Collider
{
public:
    Vector3 GetCenter() const { return m_Center; }
    void SetCenter(Vector3 center) { m_Center = center; }
    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius) { m_Radius = radius; }

    Bounds GetBounds() const override;
    bool IsDegenerate() const override;

protected:
    bool Intersect(const Ray& ray, float& distance, Vector3& normal) const override;

private:
    friend struct detail::WorldRegistration;
    Vector3 m_Center;
    float m_Radius = 0.5f;
};
} // namespace Engine::World
