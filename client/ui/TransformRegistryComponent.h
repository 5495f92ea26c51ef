#pragma once

// TransformRegistryComponent: the transform registry as a component, for a scene that keeps a tree of
// its own; the same operations and rules as TransformRegistryObject, over the component's own tree,
// which lives as long as the component.

#include "core/ObjectRegistry.h"

#include "Engine/Behaviour.h"
#include "Engine/Transform.h"

class TransformRegistryComponent : public Engine::Behaviour, public IObjectRegistry<Engine::Transform>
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

    // Registers the component type "TransformRegistryComponent" for scene and prefab files.
    static void RegisterType();

protected:
    ObjectRegistry<Engine::Transform> m_Registry;
};
