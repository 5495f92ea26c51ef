#pragma once

// Updateable: the base of world objects ticked by the Updater instead of an engine Update each.
// Register when the object starts (Start, spawn from a pool, ...), deregister when it stops;
// OnUpdate then runs once per frame while the game object is active in the hierarchy.
//
//   class Locomotor : public Updateable
//   {
//   protected:
//       void Start() override { Updater::Instance()->RegisterForUpdate(this); }
//       void OnUpdate() override { ... }
//   };
//
// The destroy hook deregisters the object: a subclass that overrides OnDestroy calls
// Updateable::OnDestroy().

#include "Engine/Behaviour.h"

class Updateable : public Engine::Behaviour
{
public:
    // Per-frame work; called by the Updater only.
    virtual void OnUpdate() {}

protected:
    Updateable() = default;

    void OnDestroy() override;
    void OnActiveInHierarchyChanged() final;

private:
    friend class Updater;

    // Whether the game object is active in the hierarchy, kept here by the engine's activation
    // changes from the first registration on, so the Updater's walk reads it beside the object's own
    // state instead of in the game object.
    bool m_HolderActive = false;
};
