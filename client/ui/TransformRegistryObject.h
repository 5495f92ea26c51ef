#pragma once

// TransformRegistryObject: the registry of scene transforms by AnimationKey path, as a data asset
// shared by every scene. UI elements and world objects register their transforms under their paths
// (UIRegister); tutorials and screens look them up, search below a path, wait for a registration and
// listen for events raised at a path. Every operation forwards to the wrapped ObjectRegistry tree
// (see core/ObjectRegistry.h for its rules and messages); only PlayEvent may be replaced by a
// subclass (UIRegistry plays the event's sound first).
//
//   auto* registry = Engine::Resources::Load<TransformRegistryObject>("ui/UIRegistry");
//   registry->Register({"Menu", "Store"}, storeTransform);
//   Engine::Transform* found = registry->FindNext({"Menu"});
//
// The tree lives in memory only, as long as the asset stays loaded. Main thread only.

#include "core/ObjectRegistry.h"

#include "Engine/DataAsset.h"
#include "Engine/Transform.h"

class TransformRegistryObject : public Engine::DataAsset, public IObjectRegistry<Engine::Transform>
{
public:
    void Register(const Path& path, Engine::Transform* object) final { m_Registry.Register(path, object); }
    void Unregister(const Path& path, Engine::Transform* object) final
    {
        m_Registry.Unregister(path, object);
    }
    bool HasObject(const Path& path) final { return m_Registry.HasObject(path); }
    Engine::Transform* GetObject(const Path& path) final { return m_Registry.GetObject(path); }
    bool GetObject(const Path& path, Engine::Transform*& object) final
    {
        return m_Registry.GetObject(path, object);
    }
    Engine::Transform* FindNext(const Path& path) final { return m_Registry.FindNext(path); }
    void WaitForObject(const Path& path, const Callback& callback) final
    {
        m_Registry.WaitForObject(path, callback);
    }
    void StopWaiting(const Path& path, const Callback& callback) final
    {
        m_Registry.StopWaiting(path, callback);
    }
    void AddEvent(const AnimationKey& eventKey, const Path& path, const Callback& callback) final
    {
        m_Registry.AddEvent(eventKey, path, callback);
    }
    void RemoveEvent(const AnimationKey& eventKey, const Path& path, const Callback& callback) final
    {
        m_Registry.RemoveEvent(eventKey, path, callback);
    }
    void PlayEvent(const AnimationKey& eventKey, const Path& path) override
    {
        m_Registry.PlayEvent(eventKey, path);
    }

    // Registers the asset type "TransformRegistryObject" for asset files.
    static void RegisterType();

protected:
    ObjectRegistry<Engine::Transform> m_Registry;
};
