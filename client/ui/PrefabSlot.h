#pragma once

// PrefabSlot: a place in a scene file where a prefab is made (scene files do not instance prefabs).
// When it wakes it instantiates the prefab at m_PrefabPath (a resource path, "ui/prefabs/...") as its
// own child, named as the prefab, once. A path that names no prefab is logged and makes nothing.
//
// Scene data: {"type": "PrefabSlot", "fields": {"m_PrefabPath": "ui/prefabs/CurrencyHeader"}}.

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <string>

namespace Engine
{
class GameObject;
}

class PrefabSlot : public Engine::Behaviour
{
public:
    // The object made from the prefab; null before the slot woke or when the prefab is missing.
    Engine::GameObject* Instance() const { return m_Instance.Get(); }

    // Registers the component type "PrefabSlot" and its field for scene files.
    static void RegisterType();

protected:
    void Awake() override;

private:
    std::string m_PrefabPath;
    Engine::WeakRef<Engine::GameObject> m_Instance;
};
