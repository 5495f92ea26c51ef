#pragma once
// BoxCollider: a box in the object's space, scaled, turned and moved with it (see Collider.h).

#include "Engine/Vector3.h"
#include "Engine/World/Collider.h"

namespace Engine::World
{
class BoxCollider : public Collider
{
public:
    Vector3 GetCenter() const { return m_Center; }
    void SetCenter(Vector3 center) { m_Center = center; }
    // Local size; negative components count by their magnitude.
    Vector3 GetSize() const { return m_Size; }
    void SetSize(Vector3 size) { m_Size = size; }

    Bounds GetBounds() const override;
    bool IsDegenerate() const override;

protected:
    bool Intersect(const Ray& ray, float& distance, Vector3& normal) const override;

private:
    friend struct detail::WorldRegistration;
    Vector3 m_Center;
    Vector3 m_Size = Vector3::One();
};
} // namespace Engine::World
