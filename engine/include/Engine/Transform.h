#pragma once
// Transform: position, rotation and scale of a game object, and its place in the hierarchy.
// Every game object has exactly one, created with it. Children are kept in sibling order.
//
//   t->SetParent(parentTransform);              // keeps the world pose by default
//   t->SetLocalPosition({1, 0, 0});
//   Engine::Vector3 p = t->GetPosition();       // world
//   for (int i = 0; i < t->GetChildCount(); ++i) t->GetChild(i) ...

#include "Engine/Component.h"
#include "Engine/Matrix4x4.h"
#include "Engine/Quaternion.h"
#include "Engine/Vector3.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine
{
class Transform final : public Component
{
public:
    Transform();

    Transform* GetParent() const { return m_Parent; }
    // Moving under a descendant of itself is refused with an error line. With keepWorldPose the
    // world position, rotation and scale are kept; otherwise the local values are.
    void SetParent(Transform* parent, bool keepWorldPose = true);
    Transform* GetRoot() const;
    int GetChildCount() const { return static_cast<int>(m_Children.size()); }
    // Null for an index out of range.
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& GetChildren() const { return m_Children; }
    // The direct child with this name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();

    Vector3 GetLocalPosition() const { return m_LocalPosition; }
    void SetLocalPosition(Vector3 position)
    {
        m_LocalPosition = position;
        MarkMoved();
    }
    Quaternion GetLocalRotation() const { return m_LocalRotation; }
    void SetLocalRotation(Quaternion rotation)
    {
        m_LocalRotation = rotation;
        MarkTurned();
    }
    Vector3 GetLocalScale() const { return m_LocalScale; }
    void SetLocalScale(Vector3 scale)
    {
        m_LocalScale = scale;
        MarkMoved();
    }
    Vector3 GetLocalEulerAngles() const { return m_LocalRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    Vector3 GetPosition() const;
    void SetPosition(Vector3 position);
    Quaternion GetRotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 GetEulerAngles() const { return GetRotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // The world scale, ignoring skew.
    Vector3 GetLossyScale() const;

    Vector3 GetForward() const { return GetRotation() * Vector3::Forward(); }
    Vector3 GetUp() const { return GetRotation() * Vector3::Up(); }
    Vector3 GetRight() const { return GetRotation() * Vector3::Right(); }

    void Translate(Vector3 worldDelta) { SetPosition(GetPosition() + worldDelta); }
    // Rotates by Euler degrees in local space.
    void Rotate(Vector3 degrees) { SetLocalRotation(m_LocalRotation * Quaternion::Euler(degrees)); }
    void LookAt(Vector3 worldTarget, Vector3 up = Vector3::Up());

    Matrix4x4 GetLocalToWorldMatrix() const { return WorldMatrix(); }
    Matrix4x4 GetWorldToLocalMatrix() const { return InverseWorldMatrix(); }
    Vector3 TransformPoint(Vector3 local) const { return WorldMatrix().MultiplyPoint(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return InverseWorldMatrix().MultiplyPoint(world); }
    Vector3 TransformDirection(Vector3 local) const { return GetRotation() * local; }

private:
    friend class ObjectAccess;

    // The world pose is kept once computed: each kept value notes the change count it was computed
    // at and holds while neither this transform nor any ancestor changed after it (a change of the
    // local pose or of the parent takes a new count; the world rotation looks only at turns, changes
    // of the local rotation or of the parent). A kept value is exactly what computing it again would
    // give, as it comes from the same inputs by the same operations.
    void MarkMoved() { m_Changed = ++s_ChangeCount; }
    void MarkTurned() { m_Changed = m_Turned = ++s_ChangeCount; }
    bool KeptSince(std::uint64_t computed, std::uint64_t Transform::*change) const;
    const Matrix4x4& WorldMatrix() const;
    const Matrix4x4& InverseWorldMatrix() const;
    const Quaternion& WorldRotation() const;

    static inline std::uint64_t s_ChangeCount = 0;

    Transform* m_Parent = nullptr;
    std::vector<Transform*> m_Children;
    Vector3 m_LocalPosition;
    Quaternion m_LocalRotation;
    Vector3 m_LocalScale = Vector3::One();

    std::uint64_t m_Changed = 0;
    std::uint64_t m_Turned = 0;
    // Change counts the kept values were computed at; 0: none kept.
    mutable std::uint64_t m_WorldAt = 0;
    mutable std::uint64_t m_InverseAt = 0;
    mutable std::uint64_t m_RotationAt = 0;
    mutable Matrix4x4 m_World;
    mutable Matrix4x4 m_InverseWorld;
    mutable Quaternion m_WorldRotation;
};
} // namespace Engine
