/*
 * Loads a prefab by its path when the slot wakes, clones it under the slot's transform and
 * remembers the clone.
 */
#include "ui/PrefabSlot.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Resources.h"

void PrefabSlot::Awake()
{
    // A slot that already holds an instance makes no second one.
    if (m_Instance.Get() != nullptr)
        return;
    Engine::GameObject* prefab = Engine::Resources::Load<Engine::GameObject>(m_PrefabPath);
    if (prefab == nullptr)
    {
        Engine::Debug::LogError("PrefabSlot " + GetGameObject()->GetName() + ": no prefab at '" +
                                m_PrefabPath + "'; nothing is made");
        return;
    }
    Engine::GameObject* made = Engine::Instantiate(prefab, GetTransform());
    // The clone takes the prefab's own name, so lookups by that name can find it.
    made->SetName(prefab->GetName());
    m_Instance = made;
}

void PrefabSlot::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<PrefabSlot>("PrefabSlot")
        .Field("m_PrefabPath", &PrefabSlot::m_PrefabPath);
}
