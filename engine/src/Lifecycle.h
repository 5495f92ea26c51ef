#pragma once
// Lifecycle: calls the hooks of behaviours and data assets (each one guarded: a throwing hook is
// logged and the caller goes on), propagates activation through hierarchies and destroys objects.
// Engine-internal.

#include "Engine/Behaviour.h"
#include "Engine/DataAsset.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"

#include <exception>
#include <vector>

namespace Engine
{
namespace detail
{
struct RuntimeState;
}

class Lifecycle
{
public:
    static void CallAwake(Behaviour& b);
    static void CallOnEnable(Behaviour& b);
    static void CallStart(Behaviour& b);
    // Inline: the update pass makes this call for every live behaviour each frame.
    static void CallUpdate(Behaviour& b)
    {
        try
        {
            b.Update();
        }
        catch (...)
        {
            Debug::LogException(std::current_exception());
        }
        if (b.m_NoUpdate)
        {
            SyncPasses(b);
        }
    }
    static void CallLateUpdate(Behaviour& b);
    static void CallOnDisable(Behaviour& b);
    static void CallOnDestroy(Behaviour& b);
    static void CallFocus(Behaviour& b, bool focus);
    static void CallPause(Behaviour& b, bool paused);
    static void CallQuit(Behaviour& b);

    static void CallAssetAfterLoad(DataAsset& a);
    static void CallAssetEnable(DataAsset& a);
    static void CallAssetDestroy(DataAsset& a);

    // Brings a behaviour to the state its flags ask for: Awake once when active in the hierarchy,
    // OnEnable when it becomes active and enabled, OnDisable when it stops being so.
    static void Refresh(Behaviour& b);
    // Puts b into or takes it out of the frame passes' lists by its flags now (see RuntimeState).
    static void SyncPasses(Behaviour& b);
    // Recomputes active-in-hierarchy below (and including) go and runs the hooks of every change.
    static void RefreshHierarchy(GameObject& go);

    // Destroys now, hooks first. Idempotent.
    static void DestroyNow(Object& object);

    // Pre-order list of the hierarchy of go (go first).
    static void CollectHierarchy(GameObject& go, std::vector<GameObject*>& out);

private:
    // Refresh's hooks (none while activation is suspended).
    static void RefreshHooks(detail::RuntimeState& state, Behaviour& b);
};
} // namespace Engine
