#pragma once
// Behaviour: a component with an enabled flag, lifecycle hooks and routines. Derive from it and
// override the hooks you need; the engine calls them in this order:
//   Awake (once, when the game object is first active in the hierarchy), OnEnable (each time it
//   becomes active and enabled), Start (once, before its first Update), Update and LateUpdate (each
//   frame while active and enabled; a type that overrides neither costs the frame nothing after its
//   first one), OnDisable (each time it stops being active and enabled),
//   OnDestroy (once, before its memory goes; only if Awake ran).
//   OnApplicationFocus / OnApplicationPause / OnApplicationQuit: application moments, delivered to
//   every active and enabled behaviour of the loaded scenes.
// An exception escaping a hook is written to the engine log; the frame goes on.
//
//   class Spinner : public Engine::Behaviour {
//   protected:
//       void Update() override { GetTransform()->Rotate({0, 90 * Engine::Time::GetDeltaTime(), 0}); }
//   };

#include "Engine/Component.h"
#include "Engine/Coroutine.h"

#include <cstdint>

namespace Engine
{
class Behaviour : public Component
{
public:
    bool GetEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its game object active in the hierarchy.
    bool IsActiveAndEnabled() const
    {
        const GameObject* go = GetGameObject();
        return m_Enabled && go != nullptr && go->GetActiveInHierarchy() && !IsDestroyed();
    }

    // Runs the routine now up to its first wait and keeps it running on this behaviour. Refused
    // (error line, invalid handle) when the game object is inactive or the behaviour destroyed.
    RoutineHandle StartCoroutine(Coroutine routine);
    void StopCoroutine(RoutineHandle routine);
    void StopAllCoroutines();

protected:
    Behaviour();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A behaviour whose type keeps these two as they are here leaves the pass after its first call,
    // so an override must not call them.
    virtual void Update() { m_NoUpdate = true; }
    virtual void LateUpdate() { m_NoLateUpdate = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool hasFocus) { (void)hasFocus; }
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}
    // Bookkeeping only: called on each live behaviour of a game object whose active-in-hierarchy
    // state changed, after that change's hooks, even while activation hooks are held back (a scene
    // load). Read the new state from the game object.
    virtual void OnActiveInHierarchyChanged() {}

private:
    friend class ObjectAccess;
    friend class Lifecycle;

    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_EnabledCalled = false; // OnEnable ran and OnDisable has not yet
    // The frame passes that hold it (Lifecycle::SyncPasses keeps these true).
    bool m_InStartPass = false;
    bool m_InUpdatePass = false;
    bool m_InLateUpdatePass = false;
    bool m_NoUpdate = false;     // its type does not override Update
    bool m_NoLateUpdate = false; // nor LateUpdate
    std::uint64_t m_AttachOrder = 0; // 0 until attached to a game object
};
} // namespace Engine
