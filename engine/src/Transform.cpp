/*
 * Keeps the parent-child tree of transforms and derives world poses from local ones. A node sits
 * either in its parent's child list or, without a parent, in the root list of its scene; SetParent
 * moves it between them and reports the change. World matrix, inverse and rotation are computed on
 * demand and cached: each cache stores the change count it was computed at, and KeptSince compares
 * that with the stamps of the node and its ancestors.
 */
#include "Engine/Transform.h"

#include "Engine/Debug.h"
#include "Lifecycle.h"
#include "ObjectAccess.h"
#include "RuntimeState.h"

#include <algorithm>

namespace Engine
{
namespace
{
void SetSceneOfHierarchy(GameObject& go, int handle)
{
    std::vector<GameObject*> nodes;
    Lifecycle::CollectHierarchy(go, nodes);
    for (GameObject* node : nodes)
    {
        ObjectAccess::SetSceneHandle(*node, handle);
    }
}

// A zero divisor yields 0 instead of infinity or NaN: 6 / 2 gives 3, 6 / 0 gives 0.
float SafeDivide(float a, float b)
{
    return b != 0.0f ? a / b : 0.0f;
}
} // namespace

Transform::Transform()
{
    MarkTurned();
}

void Transform::SetParent(Transform* parent, bool keepWorldPose)
{
    if (parent == m_Parent || IsDestroyed())
    {
        return;
    }
    // Parenting under a descendant would close a loop, and upward walks such as GetRoot would
    // never end.
    if (parent != nullptr && (parent == this || parent->IsChildOf(this)))
    {
        Debug::LogError("SetParent: '" + GetName() +
                        "' cannot become a child of itself or of its descendant");
        return;
    }
    if (parent != nullptr && parent->IsDestroyed())
    {
        return;
    }
    detail::RuntimeState& state = detail::CurrentState();
    GameObject* go = GetGameObject();
    // The world pose has to be read before the links change, because afterwards these getters
    // answer relative to the new parent.
    const Vector3 worldPosition = GetPosition();
    const Quaternion worldRotation = GetRotation();
    const Vector3 worldScale = GetLossyScale();

    if (m_Parent != nullptr)
    {
        std::vector<Transform*>& siblings = ObjectAccess::Children(*m_Parent);
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    else if (detail::SceneData* scene = state.FindScene(ObjectAccess::SceneHandle(*go)))
    {
        scene->Roots.erase(std::remove(scene->Roots.begin(), scene->Roots.end(), go), scene->Roots.end());
    }

    m_Parent = parent;
    // The local values are unchanged here but the world pose is not, so the node is marked before
    // anything below reads cached world values.
    MarkTurned();
    if (parent != nullptr)
    {
        ObjectAccess::Children(*parent).push_back(this);
        const int handle = ObjectAccess::SceneHandle(*parent->GetGameObject());
        if (handle != ObjectAccess::SceneHandle(*go))
        {
            SetSceneOfHierarchy(*go, handle);
        }
    }
    else
    {
        int handle = ObjectAccess::SceneHandle(*go);
        // A detached node keeps its scene if that scene is found. A handle without a scene falls
        // back to the active one, except PrefabScene, which is left as it is.
        if (state.FindScene(handle) == nullptr && handle != detail::PrefabScene)
        {
            handle = state.ActiveScene;
            SetSceneOfHierarchy(*go, handle);
        }
        if (detail::SceneData* scene = state.FindScene(handle))
        {
            scene->Roots.push_back(go);
        }
    }
    ObjectAccess::HierarchyChanged();

    if (keepWorldPose)
    {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vector3 parentScale = parent != nullptr ? parent->GetLossyScale() : Vector3::One();
        SetLocalScale({SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                       SafeDivide(worldScale.z, parentScale.z)});
    }
    Lifecycle::RefreshHierarchy(*go);
}

Transform* Transform::GetRoot() const
{
    const Transform* node = this;
    while (node->m_Parent != nullptr)
    {
        node = node->m_Parent;
    }
    return const_cast<Transform*>(node);
}

Transform* Transform::GetChild(int index) const
{
    if (index < 0 || index >= GetChildCount())
    {
        return nullptr;
    }
    return m_Children[static_cast<std::size_t>(index)];
}

// Handles one path segment per round, taking the first live child whose object has that name,
// without going back to try a later namesake. For "arm/hand" the first round matches "arm" and
// leaves "hand". An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const
{
    const Transform* node = this;
    while (!path.empty())
    {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : node->m_Children)
        {
            if (!child->IsDestroyed() && child->GetGameObject()->GetName() == part)
            {
                next = child;
                break;
            }
        }
        if (next == nullptr)
        {
            return nullptr;
        }
        node = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(node);
}

// The walk starts at this node, so a transform counts as a child of itself; a null ancestor gives
// false.
bool Transform::IsChildOf(const Transform* ancestor) const
{
    for (const Transform* node = this; node != nullptr; node = node->m_Parent)
    {
        if (node == ancestor)
        {
            return true;
        }
    }
    return false;
}

int Transform::GetSiblingIndex() const
{
    if (m_Parent != nullptr)
    {
        const auto& siblings = m_Parent->m_Children;
        return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
    }
    detail::RuntimeState* state = detail::CurrentStatePtr();
    if (state == nullptr)
    {
        return 0;
    }
    if (detail::SceneData* scene = state->FindScene(ObjectAccess::SceneHandle(*GetGameObject())))
    {
        const auto& roots = scene->Roots;
        return static_cast<int>(std::find(roots.begin(), roots.end(), GetGameObject()) - roots.begin());
    }
    return 0;
}

void Transform::SetSiblingIndex(int index)
{
    auto move = [index](auto& list, auto* item)
    {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end())
        {
            return;
        }
        list.erase(it);
        // Clamping comes after the erase, so the largest index is the end of the shortened list:
        // with three items, 5 becomes 2 and the item goes last.
        const int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + clamped, item);
        ObjectAccess::HierarchyChanged();
    };
    if (m_Parent != nullptr)
    {
        move(m_Parent->m_Children, this);
        return;
    }
    if (detail::RuntimeState* state = detail::CurrentStatePtr())
    {
        if (detail::SceneData* scene = state->FindScene(ObjectAccess::SceneHandle(*GetGameObject())))
        {
            move(scene->Roots, GetGameObject());
        }
    }
}

void Transform::SetAsFirstSibling()
{
    SetSiblingIndex(0);
}

void Transform::SetAsLastSibling()
{
    // Relies on SetSiblingIndex clamping this large index to the end of the list.
    SetSiblingIndex(1 << 30);
}

Vector3 Transform::GetPosition() const
{
    return m_Parent != nullptr ? m_Parent->WorldMatrix().MultiplyPoint(m_LocalPosition) : m_LocalPosition;
}

void Transform::SetPosition(Vector3 position)
{
    SetLocalPosition(m_Parent != nullptr ? m_Parent->InverseWorldMatrix().MultiplyPoint(position) : position);
}

Quaternion Transform::GetRotation() const
{
    return m_Parent != nullptr ? WorldRotation() : m_LocalRotation;
}

void Transform::SetRotation(Quaternion rotation)
{
    SetLocalRotation(m_Parent != nullptr ? Quaternion::Inverse(m_Parent->WorldRotation()) * rotation
                                         : rotation);
}

Vector3 Transform::GetLossyScale() const
{
    return m_Parent != nullptr ? Vector3::Scale(m_Parent->GetLossyScale(), m_LocalScale) : m_LocalScale;
}

void Transform::LookAt(Vector3 worldTarget, Vector3 up)
{
    const Vector3 direction = worldTarget - GetPosition();
    // Closer than about 1e-6 units there is no usable direction, and the rotation stays as it is.
    if (direction.SqrMagnitude() > 1e-12f)
    {
        SetRotation(Quaternion::LookRotation(direction, up));
    }
}

// A cached value holds only if neither this node nor an ancestor has a stamp later than the count
// it was computed at; 0 means never computed. With computed at 7, a parent stamped 8 makes it
// stale. The member pointer selects the stamp that matters: m_Changed for the matrices, m_Turned
// for rotation.
bool Transform::KeptSince(std::uint64_t computed, std::uint64_t Transform::*change) const
{
    if (computed == 0)
    {
        return false;
    }
    for (const Transform* node = this; node != nullptr; node = node->m_Parent)
    {
        if (node->*change > computed)
        {
            return false;
        }
    }
    return true;
}

const Matrix4x4& Transform::WorldMatrix() const
{
    if (!KeptSince(m_WorldAt, &Transform::m_Changed))
    {
        // The count is read before computing, so the stamp never claims to be newer than the
        // inputs used.
        const std::uint64_t now = s_ChangeCount;
        const Matrix4x4 local = Matrix4x4::TRS(m_LocalPosition, m_LocalRotation, m_LocalScale);
        m_World = m_Parent != nullptr ? m_Parent->WorldMatrix() * local : local;
        m_WorldAt = now;
    }
    return m_World;
}

const Matrix4x4& Transform::InverseWorldMatrix() const
{
    if (!KeptSince(m_InverseAt, &Transform::m_Changed))
    {
        const std::uint64_t now = s_ChangeCount;
        m_InverseWorld = WorldMatrix().Inverse();
        m_InverseAt = now;
    }
    return m_InverseWorld;
}

const Quaternion& Transform::WorldRotation() const
{
    // Tests m_Turned rather than m_Changed, since position and scale do not enter this product.
    if (!KeptSince(m_RotationAt, &Transform::m_Turned))
    {
        const std::uint64_t now = s_ChangeCount;
        m_WorldRotation = m_Parent != nullptr ? m_Parent->WorldRotation() * m_LocalRotation : m_LocalRotation;
        m_RotationAt = now;
    }
    return m_WorldRotation;
}
} // namespace Engine
