/*
 * Keeps a pool of cloned items that grows on demand and is hidden, not emptied, by Clear. Since
 * Clear leaves m_List as it is, later ItemAt calls hand out the same items again.
 */
#include "ui/PrefabListBase.h"

#include "Engine/Debug.h"
#include "Engine/GameObject.h"

#include <string>

Engine::Component* PrefabListBase::ItemAt(int index)
{
    if (index < 0)
    {
        Engine::Debug::LogError("List " + GetGameObject()->GetName() + ": no item at index " +
                                std::to_string(index));
        return nullptr;
    }
    // Fills every gap up to the index: a pool of 2 asked for index 4 gets three clones, each
    // logged with the requested index 4. If a clone fails, those already appended stay in the
    // pool.
    while (index >= Count())
    {
        const Engine::Component* prefab = m_Prefab.Get();
        if (prefab == nullptr)
        {
            Engine::Debug::LogError("List " + GetGameObject()->GetName() +
                                    " has no template item to clone for index " + std::to_string(index));
            return nullptr;
        }
        Engine::Debug::LogWarning("Increasing list size during runtime: " + GetGameObject()->GetName() + " " +
                                  std::to_string(index));
        Engine::Component* clone = Engine::Instantiate(prefab, GetTransform());
        if (clone == nullptr)
        {
            Engine::Debug::LogError("List " + GetGameObject()->GetName() +
                                    ": its template item could not be cloned");
            return nullptr;
        }
        m_List.emplace_back(clone);
    }
    return m_List[static_cast<std::size_t>(index)].Get();
}

void PrefabListBase::Clear()
{
    for (const Engine::WeakRef<Engine::Component>& ref : m_List)
    {
        // An entry can be empty, so it is tested before its object is used.
        if (Engine::Component* item = ref.Get())
        {
            item->GetGameObject()->SetActive(false);
        }
    }
}
