#pragma once
// CapsuleCollider: a cylinder with half-sphere caps along one local axis (0 = x, 1 = y, 2 = z). The
// height counts the caps; a height below twice the radius makes a sphere. World size follows the
// object's scale: the height with its axis, the radius with the larger of the other two.

#include "Engine/Vector3.h"
#include "Engine/World/Collider.h"

namespace Engine::World
{
class CapsuleCollider : public Collider
{
public:
    Vector3 GetCenter() const { return m_Center; }
    void SetCenter(Vector3 center) { m_Center = center; }
    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius) { m_Radius = radius; }
    float GetHeight() const { return m_Height; }
    void SetHeight(float height) { m_Height = height; }
    // 0, 1 or 2; other values count as 1.
    int GetDirection() const { return m_Direction; }
    void SetDirection(int axis) { m_Direction = axis; }

    Bounds GetBounds() const override;
    bool IsDegenerate() const override;

protected:
    bool Intersect(const Ray& ray, float& distance, Vector3& normal) const override;

private:
    friend struct detail::WorldRegistration;
    // The world segment between the caps' centres and the world radius.
    void WorldShape(Vector3& a, Vector3& b, float& radius) const;

    Vector3 m_Center;
    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    int m_Direction = 1;
};
} // namespace Engine::World
