#pragma once

#include "Engine/Behaviour.h"
#include "Engine/GameObject.h"
#include "Engine/WeakRef.h"

#include <vector>

// A component that makes copies of its templates ahead of time, hands them out and takes them back
// (the park's particle effects). Copies are children of the pool's object and die with it. It fills
// once (when created with m_InitOnWake, else on the first request or an explicit InitPool), grows by
// m_IncrementSize copies of randomly chosen templates while fewer than m_MaxPoolSize are in use, and
// answers null when it cannot give an object. Single objects can leave circulation (DisableObject) and
// come back (EnableObject).
//
// Every copy is in exactly one of the active (handed out), inactive (waiting) and disabled lists;
// objects marked to leave at their release are active ones. An object released twice, or one that is
// not handed out, is not queued again; one that is not a copy of this pool is left alone (warning).
class ObjectPool final : public Engine::Behaviour
{
public:
    // Fills the pool once. A positive override replaces the default or maximum size (on every call).
    // The waiting objects.
    std::vector<Engine::GameObject*> InitPool(int defaultSizeOverride = -1, int maxSizeOverride = -1);
    Engine::GameObject* RequestObject();
    void ReleaseObject(Engine::GameObject* object);
    void AddPrefabToList(Engine::GameObject* prefab);
    void ClearPrefabList();
    std::vector<Engine::GameObject*> GetActiveObjects() const;
    int GetNumberAvailable() const;
    void DisableObject(Engine::GameObject* object);
    void DisableObjectWhenReleased(Engine::GameObject* object);
    void EnableObject(Engine::GameObject* object);
    // Orders the waiting objects by name (letters regardless of case, then lower case first).
    void SortInactiveList();
    static bool CompareListByName(const Engine::GameObject* a, const Engine::GameObject* b);

    bool IsInitialized() const { return initialized; }
    std::vector<Engine::GameObject*> GetDisabledObjects() const;

    bool m_InitOnWake = false;
    std::vector<Engine::WeakRef<Engine::GameObject>> m_PoolObjectPrefab;
    int m_DefaultPoolSize = 0;
    int m_MaxPoolSize = 0;
    int m_IncrementSize = 1;

protected:
    void Awake() override;

private:
    using List = std::vector<Engine::WeakRef<Engine::GameObject>>;

    Engine::GameObject* MakeCopy(Engine::GameObject* prefab);
    std::vector<Engine::GameObject*> LiveTemplates() const;
    static bool Holds(const List& list, const Engine::GameObject* object);
    static void Erase(List& list, const Engine::GameObject* object);
    static std::vector<Engine::GameObject*> Live(const List& list);

    List m_ActiveObjects;
    List m_InactiveObjects;
    List m_DisabledObjects;
    List m_ReadyToDisableObjects;
    bool initialized = false;
};
