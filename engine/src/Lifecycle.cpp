/*
 * Drives behaviours and data assets through their hooks, and keeps activation, frame pass lists
 * and destruction consistent with them. RefreshHierarchy first recomputes the active flags of a
 * whole tree, then calls Refresh on its behaviours; Refresh runs the hooks that are due and ends
 * in SyncPasses, which matches the start, update and late update lists to the flags. DestroyNow
 * marks objects as dying, runs the closing hooks, and then unregisters them. Since a hook can
 * re-enter this code, flags are set before the hook they belong to and are read again after it.
 */
#include "Lifecycle.h"

#include "Engine/Debug.h"
#include "Engine/Transform.h"
#include "BehaviourCast.h"
#include "ObjectAccess.h"
#include "RoutineScheduler.h"
#include "RuntimeState.h"

#include <algorithm>
#include <exception>

namespace Engine
{
namespace
{
// Runs a hook and logs whatever it throws, so the caller's loop carries on with the next
// behaviour.
template <class F> void Guarded(F&& call)
{
    try
    {
        call();
    }
    catch (...)
    {
        Debug::LogException(std::current_exception());
    }
}

// True from the moment destruction begins, not just once it is complete. DestroyNow sets the dying
// mark before it runs hooks, so calls made from within those hooks already see the object as gone.
bool Gone(const Object& o)
{
    return o.IsDestroyed() || ObjectAccess::IsDying(o);
}
} // namespace

void Lifecycle::CallAwake(Behaviour& b)
{
    Guarded([&] { b.Awake(); });
}
void Lifecycle::CallOnEnable(Behaviour& b)
{
    Guarded([&] { b.OnEnable(); });
}
void Lifecycle::CallStart(Behaviour& b)
{
    Guarded([&] { b.Start(); });
}
void Lifecycle::CallLateUpdate(Behaviour& b)
{
    Guarded([&] { b.LateUpdate(); });
    // The flag is read after the call, so a behaviour that has it set by then leaves the late
    // update list now.
    if (ObjectAccess::NoLateUpdate(b))
    {
        SyncPasses(b);
    }
}
void Lifecycle::CallOnDisable(Behaviour& b)
{
    Guarded([&] { b.OnDisable(); });
}
void Lifecycle::CallOnDestroy(Behaviour& b)
{
    Guarded([&] { b.OnDestroy(); });
}
void Lifecycle::CallFocus(Behaviour& b, bool focus)
{
    Guarded([&] { b.OnApplicationFocus(focus); });
}
void Lifecycle::CallPause(Behaviour& b, bool paused)
{
    Guarded([&] { b.OnApplicationPause(paused); });
}
void Lifecycle::CallQuit(Behaviour& b)
{
    Guarded([&] { b.OnApplicationQuit(); });
}
void Lifecycle::CallAssetAfterLoad(DataAsset& a)
{
    Guarded([&] { a.OnAfterLoad(); });
}
void Lifecycle::CallAssetEnable(DataAsset& a)
{
    Guarded([&] { a.OnEnable(); });
}
void Lifecycle::CallAssetDestroy(DataAsset& a)
{
    // Two separate guards, so that a throwing OnDisable does not keep OnDestroy from running.
    Guarded([&] { a.OnDisable(); });
    Guarded([&] { a.OnDestroy(); });
}

namespace
{
// The flag in mirrors whether b is in the list. The list is touched only when that changes, so
// repeated calls neither add b twice nor remove it twice. Add and Remove get the same order value
// for b.
void Place(detail::BehaviourList& list, bool& in, bool want, Behaviour& b, std::uint64_t order)
{
    if (want == in)
    {
        return;
    }
    in = want;
    if (want)
    {
        list.Add(b, order);
    }
    else
    {
        list.Remove(b, order);
    }
}
} // namespace

void Lifecycle::SyncPasses(Behaviour& b)
{
    detail::RuntimeState* state = detail::CurrentStatePtr();
    const std::uint64_t order = ObjectAccess::AttachOrder(b);
    // A behaviour whose attach order is 0 is put in no list.
    if (state == nullptr || order == 0)
    {
        return;
    }
    // A dying behaviour counts as not live, so calling this right after SetDying takes it out of
    // all three lists.
    const bool live = !Gone(b) && b.IsActiveAndEnabled();
    const bool started = ObjectAccess::Started(b);
    // For example, a live behaviour that has started and has NoUpdate set, but not NoLateUpdate,
    // ends up in LateUpdatePass alone.
    Place(state->StartPass, ObjectAccess::InStartPass(b), live && !started, b, order);
    Place(state->UpdatePass, ObjectAccess::InUpdatePass(b), live && !ObjectAccess::NoUpdate(b), b,
          order);
    Place(state->LateUpdatePass, ObjectAccess::InLateUpdatePass(b),
          live && !ObjectAccess::NoLateUpdate(b), b, order);
}

void Lifecycle::Refresh(Behaviour& b)
{
    detail::RuntimeState* state = detail::CurrentStatePtr();
    if (state == nullptr)
    {
        return;
    }
    RefreshHooks(*state, b);
    // Whatever the hooks did to b, its place in the frame passes follows its flags as they end up.
    SyncPasses(b);
}

void Lifecycle::RefreshHooks(detail::RuntimeState& state, Behaviour& b)
{
    // No flag is changed on this path, so hooks held back by suspension are still due at the next
    // Refresh.
    if (state.SuspendActivation > 0 || Gone(b))
    {
        return;
    }
    GameObject* go = b.GetGameObject();
    const bool activeObject = go != nullptr && go->GetActiveInHierarchy();
    if (activeObject && !ObjectAccess::Awoken(b))
    {
        // Set before the call, so a Refresh made from within Awake does not run Awake a second
        // time.
        ObjectAccess::Awoken(b) = true;
        CallAwake(b);
        // Awake may have destroyed b, and then OnEnable must not follow.
        if (Gone(b))
        {
            return;
        }
    }
    // The active state is asked for again instead of reusing activeObject, since Awake may have
    // deactivated the object or disabled b. In that case OnEnable is not called.
    const bool wantEnabled = go != nullptr && go->GetActiveInHierarchy() && b.GetEnabled();
    if (wantEnabled && !ObjectAccess::EnabledCalled(b))
    {
        ObjectAccess::EnabledCalled(b) = true;
        CallOnEnable(b);
    }
    else if (!wantEnabled && ObjectAccess::EnabledCalled(b))
    {
        // EnabledCalled pairs the hooks: OnDisable runs only after an OnEnable call, and once for
        // each.
        ObjectAccess::EnabledCalled(b) = false;
        CallOnDisable(b);
    }
}

void Lifecycle::CollectHierarchy(GameObject& go, std::vector<GameObject*>& out)
{
    std::vector<GameObject*> stack{&go};
    while (!stack.empty())
    {
        GameObject* node = stack.back();
        stack.pop_back();
        out.push_back(node);
        const std::vector<Transform*>& children = node->GetTransform()->GetChildren();
        // Children are pushed in reverse so that the first one is popped first. If go has children
        // A and B, and A has a child C, the result is go, A, C, B. The explicit stack keeps deep
        // hierarchies from using up the call stack.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
        {
            stack.push_back((*it)->GetGameObject());
        }
    }
}

void Lifecycle::RefreshHierarchy(GameObject& go)
{
    detail::RuntimeState* state = detail::CurrentStatePtr();
    if (state == nullptr || Gone(go))
    {
        return;
    }
    std::vector<GameObject*> nodes;
    CollectHierarchy(go, nodes);
    // The nodes whose active state changed, by their place in nodes.
    std::vector<bool> changed(nodes.size(), false);
    // All flags are settled in this first pass, before a hook runs in the second, so hooks see the
    // whole tree in its new state.
    for (std::size_t i = 0; i < nodes.size(); ++i)
    {
        GameObject* node = nodes[i];
        Transform* parent = node->GetTransform()->GetParent();
        // The list is in pre-order, so a parent inside the tree already has its new value here.
        // For the root, the parent's current value is used.
        const bool parentActive = parent == nullptr || parent->GetGameObject()->GetActiveInHierarchy();
        // An object in the prefab scene is never active in the hierarchy, whatever its own flag
        // says, so its behaviours are not woken.
        const bool inScene = ObjectAccess::SceneHandle(*node) != detail::PrefabScene;
        const bool active = node->GetActiveSelf() && parentActive && inScene;
        const bool was = node->GetActiveInHierarchy();
        ObjectAccess::SetActiveInHierarchy(*node, active);
        changed[i] = was != active;
        if (was && !active)
        {
            // Deactivating a game object ends the routines of its behaviours.
            for (const std::unique_ptr<Component>& component : ObjectAccess::Components(*node))
            {
                if (detail::AsBehaviour(component.get()) != nullptr)
                {
                    detail::RoutineScheduler::StopAllOf(*state, component->GetInstanceID());
                }
            }
        }
    }
    for (std::size_t i = 0; i < nodes.size(); ++i)
    {
        GameObject* node = nodes[i];
        // A hook of an earlier node may have destroyed this one. DestroyNow moves game objects it
        // finds in the state into the Graveyard instead of freeing them, so the pointer can still
        // be asked.
        if (Gone(*node))
        {
            continue;
        }
        // The behaviours are copied out first because a hook may add components, which would upset
        // a loop over the live component list.
        std::vector<Behaviour*> behaviours;
        for (const std::unique_ptr<Component>& component : ObjectAccess::Components(*node))
        {
            if (auto* b = detail::AsBehaviour(component.get()))
            {
                behaviours.push_back(b);
            }
        }
        for (Behaviour* b : behaviours)
        {
            Refresh(*b);
        }
        // Refresh runs for each remaining node, but the change hook runs only where the active
        // state differs from before.
        if (!changed[i])
        {
            continue;
        }
        for (Behaviour* b : behaviours)
        {
            if (!Gone(*b))
            {
                Guarded([&] { b->OnActiveInHierarchyChanged(); });
            }
        }
    }
}

void Lifecycle::DestroyNow(Object& object)
{
    detail::RuntimeState* state = detail::CurrentStatePtr();
    // A dying object also returns here, so a hook that destroys its own object again does not
    // start a second round.
    if (state == nullptr || Gone(object))
    {
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(&object))
    {
        // The nodes are gathered once, before the hooks run, and the loops below work from this
        // list.
        std::vector<GameObject*> nodes;
        CollectHierarchy(*go, nodes);
        std::vector<Behaviour*> behaviours;
        for (GameObject* node : nodes)
        {
            // The whole tree is marked before the first hook runs, so no hook finds part of it
            // still alive.
            ObjectAccess::SetDying(*node);
            for (const std::unique_ptr<Component>& component : ObjectAccess::Components(*node))
            {
                // A component destroyed on its own earlier may still be in the list; its hooks
                // have had their turn.
                if (Gone(*component))
                {
                    continue;
                }
                ObjectAccess::SetDying(*component);
                if (auto* b = detail::AsBehaviour(component.get()))
                {
                    // With the dying mark set, this removes b from the frame passes.
                    SyncPasses(*b);
                    behaviours.push_back(b);
                }
            }
        }
        // OnDisable runs for the whole tree before the first OnDestroy.
        for (Behaviour* b : behaviours)
        {
            detail::RoutineScheduler::StopAllOf(*state, b->GetInstanceID());
            if (ObjectAccess::EnabledCalled(*b))
            {
                ObjectAccess::EnabledCalled(*b) = false;
                CallOnDisable(*b);
            }
        }
        for (Behaviour* b : behaviours)
        {
            // A behaviour that never got Awake gets no OnDestroy either.
            if (ObjectAccess::Awoken(*b))
            {
                CallOnDestroy(*b);
            }
            // Stopped a second time because OnDisable or OnDestroy may have started new routines.
            detail::RoutineScheduler::StopAllOf(*state, b->GetInstanceID());
        }
        // Detach the root from its parent or its scene.
        Transform* t = go->GetTransform();
        // Only the root is unlinked; the nodes below keep their links to each other and go with
        // it.
        if (Transform* parent = t->GetParent())
        {
            std::vector<Transform*>& siblings = ObjectAccess::Children(*parent);
            siblings.erase(std::remove(siblings.begin(), siblings.end(), t), siblings.end());
            ObjectAccess::SetParentRaw(*t, nullptr);
        }
        else if (detail::SceneData* scene = state->FindScene(ObjectAccess::SceneHandle(*go)))
        {
            scene->Roots.erase(std::remove(scene->Roots.begin(), scene->Roots.end(), go), scene->Roots.end());
        }
        // Cache entries for this object are dropped so that a later lookup does not find a
        // destroyed prefab. erase returns the next iterator, which keeps the loop valid.
        for (auto it = state->PrefabCache.begin(); it != state->PrefabCache.end();)
        {
            it = it->second == go ? state->PrefabCache.erase(it) : std::next(it);
        }
        for (GameObject* node : nodes)
        {
            for (const std::unique_ptr<Component>& component : ObjectAccess::Components(*node))
            {
                ObjectAccess::SetDestroyed(*component);
                state->Live.erase(component->GetInstanceID().Value);
            }
            ObjectAccess::SetDestroyed(*node);
            ObjectAccess::SetActiveInHierarchy(*node, false);
            state->Live.erase(node->GetInstanceID().Value);
            auto owned = state->GameObjects.find(node);
            if (owned != state->GameObjects.end())
            {
                // Ownership moves to the Graveyard, so the memory outlives this call and pointers
                // held further up the call stack stay readable.
                state->Graveyard.push_back(std::move(owned->second));
                state->GameObjects.erase(owned);
            }
        }
        state->BehavioursDirty = true;
        return;
    }
    if (auto* component = dynamic_cast<Component*>(&object))
    {
        // A transform cannot be destroyed on its own: the call returns with nothing changed, and
        // it goes only with its game object.
        if (dynamic_cast<Transform*>(component) != nullptr)
        {
            return;
        }
        ObjectAccess::SetDying(*component);
        if (auto* b = detail::AsBehaviour(component))
        {
            // The same order as for a whole game object: leave the passes, stop routines,
            // OnDisable, OnDestroy, then stop routines again.
            SyncPasses(*b);
            detail::RoutineScheduler::StopAllOf(*state, b->GetInstanceID());
            if (ObjectAccess::EnabledCalled(*b))
            {
                ObjectAccess::EnabledCalled(*b) = false;
                CallOnDisable(*b);
            }
            if (ObjectAccess::Awoken(*b))
            {
                CallOnDestroy(*b);
            }
            detail::RoutineScheduler::StopAllOf(*state, b->GetInstanceID());
            state->BehavioursDirty = true;
        }
        ObjectAccess::SetDestroyed(*component);
        state->Live.erase(component->GetInstanceID().Value);
        // The component stays in its game object's list for now; the owner is queued in
        // ComponentPurge.
        if (component->GetGameObject() != nullptr)
        {
            state->ComponentPurge.push_back(component->GetGameObject());
        }
        return;
    }
    if (auto* asset = dynamic_cast<DataAsset*>(&object))
    {
        ObjectAccess::SetDying(*asset);
        CallAssetDestroy(*asset);
        ObjectAccess::SetDestroyed(*asset);
        state->Live.erase(asset->GetInstanceID().Value);
        // The cache holds ids, not pointers, and more than one entry may name this asset, so the
        // loop goes through all of it.
        for (auto it = state->AssetCache.begin(); it != state->AssetCache.end();)
        {
            it = it->second == asset->GetInstanceID() ? state->AssetCache.erase(it) : std::next(it);
        }
        for (auto it = state->Assets.begin(); it != state->Assets.end(); ++it)
        {
            if (it->get() == asset)
            {
                state->Graveyard.push_back(std::move(*it));
                state->Assets.erase(it);
                // erase has invalidated the iterator, so the loop must end here.
                break;
            }
        }
    }
}
} // namespace Engine
