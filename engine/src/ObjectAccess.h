/*
 * Static accessors through which engine code reads and writes private members of objects, game
 * objects, components, transforms, behaviours and data assets. Nearly all touch a single member
 * and do nothing else, so keeping related members in step is the caller's work. SetDestroyed also
 * advances the hierarchy generation, and SetParentRaw also marks the transform as turned.
 */
#pragma once
// ObjectAccess: the engine's door to the private state of objects (ids, destroyed flags, owner
// links, hierarchy lists). Engine-internal.

#include "Engine/Behaviour.h"
#include "Engine/DataAsset.h"
#include "Engine/GameObject.h"
#include "Engine/HierarchyGeneration.h"
#include "Engine/Object.h"
#include "Engine/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class ObjectAccess
{
public:
    // A destroyed object drops out of every hierarchy walk.
    static void SetDestroyed(Object& o)
    {
        o.m_Destroyed = true;
        HierarchyChanged();
    }
    // Called wherever what a hierarchy walk finds may have changed (see HierarchyGeneration).
    static void HierarchyChanged() { HierarchyGeneration::Advance(); }
    static bool IsDying(const Object& o) { return o.m_Dying; }
    static void SetDying(Object& o) { o.m_Dying = true; }
    static bool IsDestroyQueued(const Object& o) { return o.m_DestroyQueued; }
    // Set by Destroy when it queues the object. There is no setter that takes it back.
    static void SetDestroyQueued(Object& o) { o.m_DestroyQueued = true; }

    // Returns a bare pointer from new, which the caller has to take ownership of.
    static GameObject* NewGameObject(std::string name, int sceneHandle)
    {
        return new GameObject(std::move(name), sceneHandle);
    }
    static std::vector<std::unique_ptr<Component>>& Components(GameObject& go) { return go.m_Components; }
    static const std::vector<std::unique_ptr<Component>>& Components(const GameObject& go)
    {
        return go.m_Components;
    }
    static void SetTransform(GameObject& go, Transform* t) { go.m_Transform = t; }
    static int SceneHandle(const GameObject& go) { return go.m_SceneHandle; }
    static void SetSceneHandle(GameObject& go, int handle) { go.m_SceneHandle = handle; }
    static void SetActiveSelf(GameObject& go, bool active) { go.m_ActiveSelf = active; }
    // Writes this one flag: neither the children's flags nor any callbacks follow from it.
    static void SetActiveInHierarchy(GameObject& go, bool active) { go.m_ActiveInHierarchy = active; }
    static void SetOwner(Component& c, GameObject* go) { c.m_GameObject = go; }

    static std::vector<Transform*>& Children(Transform& t) { return t.m_Children; }
    // Sets the child's link only. The Children lists of the old and new parent stay as they are,
    // and the hierarchy generation is not advanced here.
    static void SetParentRaw(Transform& t, Transform* parent)
    {
        t.m_Parent = parent;
        t.MarkTurned();
    }

    // These return references, so the same accessor both reads and sets the flag.
    static bool& Awoken(Behaviour& b) { return b.m_Awoken; }
    static bool& Started(Behaviour& b) { return b.m_Started; }
    static bool& EnabledCalled(Behaviour& b) { return b.m_EnabledCalled; }
    static bool& EnabledFlag(Behaviour& b) { return b.m_Enabled; }
    static bool& InStartPass(Behaviour& b) { return b.m_InStartPass; }
    static bool& InUpdatePass(Behaviour& b) { return b.m_InUpdatePass; }
    static bool& InLateUpdatePass(Behaviour& b) { return b.m_InLateUpdatePass; }
    static bool NoUpdate(const Behaviour& b) { return b.m_NoUpdate; }
    static bool NoLateUpdate(const Behaviour& b) { return b.m_NoLateUpdate; }
    static std::uint64_t& AttachOrder(Behaviour& b) { return b.m_AttachOrder; }

    static void SetResourcePath(DataAsset& a, std::string path) { a.m_ResourcePath = std::move(path); }
};
} // namespace Engine
