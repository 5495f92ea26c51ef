/*
 * Hands out copies made ahead of time from templates and takes them back, with one list of waiting
 * copies per key. InitPool fills the lists once; RequestObject removes a copy from its list, and
 * ReleaseObject resets it and appends it, so the copy returned last is the next one out. A copy in
 * use is in no list, so the holder must give it back under the same key. The lists hold weak
 * references, so copies destroyed elsewhere are dropped at the next request.
 */
#include "world/KeyValueObjectPool.h"

#include "tuning/MapsTuning.h"

#include "Engine/Debug.h"
#include "Engine/Transform.h"

#include <algorithm>
#include <cctype>

namespace
{
// An empty string counts as blank, because all_of is true for an empty range. The lambda takes
// unsigned char because isspace is undefined for negative char values.
bool IsBlank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
} // namespace

void KeyValueObjectPool::Awake()
{
    if (m_InitOnWake)
        InitPool();
}

// Appends up to count inactive copies parented to the pool; a copy that fails to instantiate is
// skipped, so the list may grow by fewer. The number in the name restarts at 0 on each call, so a
// refill repeats earlier names.
void KeyValueObjectPool::AddCopies(const std::string& key, Engine::GameObject* prefab, int count,
                                   std::vector<Engine::WeakRef<Engine::GameObject>>& list)
{
    (void)key;
    for (int i = 0; i < count; ++i)
    {
        Engine::GameObject* copy = Engine::Instantiate(prefab, GetTransform());
        if (copy == nullptr)
            continue;
        copy->SetName(prefab->GetName() + " " + std::to_string(i));
        copy->SetActive(false);
        copy->GetTransform()->SetLocalPosition(Engine::Vector3());
        list.emplace_back(copy);
    }
}

void KeyValueObjectPool::InitPool()
{
    // An empty template table leaves the pool uninitialized, so a later call can still fill it.
    // After a successful run, another call must do nothing, since it would replace the lists and
    // lose the waiting copies.
    if (m_Initialized || m_PrefabsLookupTable.Dictionary().empty())
        return;
    for (const auto& [key, prefab] : m_PrefabsLookupTable)
    {
        int size = 0;
        // With a default of 4, a key with no size entry or with size 0 gets 4 copies, and a key
        // with size 7 gets 7.
        if (!m_PrefabsPoolSizeLookupTable.TryGetValue(key, size) || size <= 0)
            size = m_DefaultPoolSize;
        std::vector<Engine::WeakRef<Engine::GameObject>> list;
        if (Engine::GameObject* live = prefab.Get())
            AddCopies(key, live, size, list);
        else
            Engine::Debug::LogError("KeyValue Object Pool " + GetName() + " has no template for " + key);
        // The key is stored even when its template is missing, so later requests for it take the
        // ran-out path and not the unknown-key one.
        m_ObjectPoolLookupTable[key] = std::move(list);
    }
    m_Initialized = true;
}

Engine::GameObject* KeyValueObjectPool::RequestObject(const std::string& key)
{
    if (IsBlank(key))
    {
        Engine::Debug::LogError("Passed In An Empty String, Ensure Prop Name Is Set On Waypoint, In Map: " +
                                MapsTuning::CurrentMapSceneID());
        return nullptr;
    }
    const auto found = m_ObjectPoolLookupTable.find(key);
    if (found == m_ObjectPoolLookupTable.end())
    {
        Engine::Debug::LogError(
            "Requesting Object " + key +
            " That Doesn't Exist In KeyValue Object Pool, In Map: " + MapsTuning::CurrentMapSceneID());
        return nullptr;
    }
    std::vector<Engine::WeakRef<Engine::GameObject>>& list = found->second;
    // Destroyed copies go before the empty test, so the back of the list is a live object. If all
    // three waiting copies were destroyed, the list counts as empty, five are made, one is
    // returned and four wait.
    std::erase_if(list, [](const auto& copy) { return copy.Get() == nullptr; });
    if (list.empty())
    {
        Engine::Debug::LogError(
            "Ran Out Of " + key +
            " Objects, Increase Pool Size So We Don't Have To Instantiate at Runtime, In Map: " +
            MapsTuning::CurrentMapSceneID());
        Engine::WeakRef<Engine::GameObject> prefab;
        if (m_PrefabsLookupTable.TryGetValue(key, prefab) && prefab.Get() != nullptr)
            AddCopies(key, prefab.Get(), 5, list);
        // Still empty when the template is gone or no copy could be made.
        if (list.empty())
            return nullptr;
    }
    Engine::GameObject* object = list.back().Get();
    list.pop_back();
    return object;
}

void KeyValueObjectPool::ReleaseObject(const std::string& key, Engine::GameObject* object)
{
    const auto found = m_ObjectPoolLookupTable.find(key);
    if (found == m_ObjectPoolLookupTable.end())
    {
        Engine::Debug::LogError(
            "Releasing an Object " + key +
            " That Doesn't Exist In KeyValue Object Pool, In Map: " + MapsTuning::CurrentMapSceneID());
        return;
    }
    if (object == nullptr || object->IsDestroyed())
        return;
    std::vector<Engine::WeakRef<Engine::GameObject>>& list = found->second;
    // Queued once only, so that one object is never handed to two holders.
    if (std::any_of(list.begin(), list.end(),
                    [&](const auto& held) { return held.GetInstanceID() == object->GetInstanceID(); }))
        return;
    object->SetActive(false);
    Engine::Transform* transform = object->GetTransform();
    transform->SetParent(GetTransform(), true);
    transform->SetLocalPosition(Engine::Vector3());
    transform->SetRotation(Engine::Quaternion::Identity());
    // Set after the world rotation, so the object ends up aligned with the pool even when the pool
    // itself is turned.
    transform->SetLocalRotation(Engine::Quaternion::Identity());
    transform->SetLocalScale(Engine::Vector3::One());
    list.emplace_back(object);
}

// Destroyed copies are left out of the count but stay in the list, as this method is const.
int KeyValueObjectPool::CountWaiting(const std::string& key) const
{
    const auto found = m_ObjectPoolLookupTable.find(key);
    if (found == m_ObjectPoolLookupTable.end())
        return 0;
    return static_cast<int>(std::count_if(found->second.begin(), found->second.end(),
                                          [](const auto& copy) { return copy.Get() != nullptr; }));
}
