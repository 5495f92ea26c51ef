/*
 * Hands out copies of template objects and takes them back for reuse. A copy made by InitPool or
 * by growth waits in the inactive list, RequestObject moves it to the active list and
 * ReleaseObject returns it. Disabling takes a copy out of this cycle, an idle one at once and a
 * handed-out one at its next release, until EnableObject puts it back. The lists hold weak
 * references, so a copy destroyed elsewhere leaves an empty entry that has to be skipped or purged
 * before use.
 */
#include "world/ObjectPool.h"

#include "Engine/Debug.h"
#include "Engine/Random.h"
#include "Engine/Transform.h"

#include <algorithm>
#include <cctype>

void ObjectPool::Awake()
{
    if (m_InitOnWake)
        InitPool(-1, -1);
}

std::vector<Engine::GameObject*> ObjectPool::LiveTemplates() const
{
    std::vector<Engine::GameObject*> templates;
    for (const auto& prefab : m_PoolObjectPrefab)
        if (Engine::GameObject* live = prefab.Get())
            templates.push_back(live);
    return templates;
}

Engine::GameObject* ObjectPool::MakeCopy(Engine::GameObject* prefab)
{
    Engine::GameObject* copy = Engine::Instantiate(prefab, GetTransform());
    if (copy != nullptr)
        copy->SetActive(false);
    return copy;
}

std::vector<Engine::GameObject*> ObjectPool::InitPool(int defaultSizeOverride, int maxSizeOverride)
{
    const std::vector<Engine::GameObject*> templates = LiveTemplates();
    // Without a live template nothing is stored or marked, so a call after templates are added can
    // still fill the pool.
    if (templates.empty())
        return Live(m_InactiveObjects);
    if (defaultSizeOverride > 0)
        m_DefaultPoolSize = defaultSizeOverride;
    if (maxSizeOverride > 0)
        m_MaxPoolSize = maxSizeOverride;
    // The sizes above are taken even on a filled pool: a new maximum limits later growth, while a
    // new default size no longer adds copies.
    if (initialized)
        return Live(m_InactiveObjects);
    m_ActiveObjects.clear();
    m_InactiveObjects.clear();
    m_DisabledObjects.clear();
    m_ReadyToDisableObjects.clear();
    for (int i = 0; i < m_DefaultPoolSize; ++i)
    {
        Engine::GameObject* prefab =
            templates[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(templates.size())))];
        Engine::GameObject* copy = MakeCopy(prefab);
        if (copy == nullptr)
            continue;
        copy->SetName(prefab->GetName() + " " + std::to_string(i));
        copy->GetTransform()->SetLocalPosition(Engine::Vector3());
        m_InactiveObjects.emplace_back(copy);
    }
    initialized = true;
    return Live(m_InactiveObjects);
}

Engine::GameObject* ObjectPool::RequestObject()
{
    // Fills the pool on first use; -1 keeps both sizes, as only values above zero override.
    InitPool(-1, -1);
    if (!initialized)
        return nullptr;
    // Purging first guarantees that the front entry is live and that destroyed copies don't count
    // towards the maximum.
    std::erase_if(m_InactiveObjects, [](const auto& object) { return object.Get() == nullptr; });
    std::erase_if(m_ActiveObjects, [](const auto& object) { return object.Get() == nullptr; });
    if (m_InactiveObjects.empty())
    {
        const std::vector<Engine::GameObject*> templates = LiveTemplates();
        const int inUse = static_cast<int>(m_ActiveObjects.size());
        if (inUse >= m_MaxPoolSize || templates.empty())
            return nullptr;
        // Growth draws from every template, the last one included, and works with a single one.
        const int count = std::min(std::max(1, m_IncrementSize), m_MaxPoolSize - inUse);
        // With an increment of 5, a maximum of 10 and 8 in use, two copies are made; an increment
        // of 0 still makes one.
        for (int i = 0; i < count; ++i)
        {
            Engine::GameObject* prefab = templates[static_cast<std::size_t>(
                Engine::Random::Range(0, static_cast<int>(templates.size())))];
            if (Engine::GameObject* copy = MakeCopy(prefab))
                m_InactiveObjects.emplace_back(copy);
        }
        if (m_InactiveObjects.empty())
            return nullptr;
    }
    // Taken from the front while releases join the back, so the copy queued longest goes out first
    // unless the list was sorted.
    Engine::GameObject* object = m_InactiveObjects.front().Get();
    m_InactiveObjects.erase(m_InactiveObjects.begin());
    m_ActiveObjects.emplace_back(object);
    object->SetActive(true);
    return object;
}

void ObjectPool::ReleaseObject(Engine::GameObject* object)
{
    if (object == nullptr || object->IsDestroyed())
        return;
    // Checked before the active list because a copy waiting to be disabled is in both; the other
    // order would queue it for reuse.
    if (Holds(m_ReadyToDisableObjects, object))
    {
        object->SetActive(false);
        Erase(m_ReadyToDisableObjects, object);
        Erase(m_ActiveObjects, object);
        m_DisabledObjects.emplace_back(object);
        return;
    }
    if (Holds(m_DisabledObjects, object))
    {
        object->SetActive(false);
        return;
    }
    if (Holds(m_ActiveObjects, object))
    {
        object->SetActive(false);
        Erase(m_ActiveObjects, object);
        m_InactiveObjects.emplace_back(object);
        return;
    }
    // Queued once only: a second release, or one of an object that is waiting, would hand it out twice.
    if (Holds(m_InactiveObjects, object))
    {
        Engine::Debug::LogWarning("ObjectPool " + GetName() + ": " + object->GetName() +
                                  " is released but is not handed out; it stays queued once");
        return;
    }
    Engine::Debug::LogWarning("ObjectPool " + GetName() + ": " + object->GetName() +
                              " is not a copy of this pool and is left alone");
}

void ObjectPool::AddPrefabToList(Engine::GameObject* prefab)
{
    m_PoolObjectPrefab.emplace_back(prefab);
}

void ObjectPool::ClearPrefabList()
{
    // Existing copies stay in circulation; an empty template list only stops new ones from being
    // made.
    m_PoolObjectPrefab.clear();
}

std::vector<Engine::GameObject*> ObjectPool::GetActiveObjects() const
{
    return Live(m_ActiveObjects);
}

std::vector<Engine::GameObject*> ObjectPool::GetDisabledObjects() const
{
    return Live(m_DisabledObjects);
}

int ObjectPool::GetNumberAvailable() const
{
    return static_cast<int>(Live(m_InactiveObjects).size());
}

void ObjectPool::DisableObject(Engine::GameObject* object)
{
    if (object == nullptr || Holds(m_DisabledObjects, object))
        return;
    if (Holds(m_ActiveObjects, object))
    {
        // A copy in use stays active for its holder and leaves the cycle only on release.
        DisableObjectWhenReleased(object);
        return;
    }
    if (Holds(m_InactiveObjects, object))
    {
        Erase(m_InactiveObjects, object);
        m_DisabledObjects.emplace_back(object);
    }
}

void ObjectPool::DisableObjectWhenReleased(Engine::GameObject* object)
{
    if (object != nullptr && Holds(m_ActiveObjects, object) && !Holds(m_ReadyToDisableObjects, object))
        m_ReadyToDisableObjects.emplace_back(object);
}

void ObjectPool::EnableObject(Engine::GameObject* object)
{
    if (object == nullptr)
        return;
    if (Holds(m_DisabledObjects, object))
    {
        // A disabled copy found switched on counts as handed out, so it must be released before it
        // can be requested again.
        Erase(m_DisabledObjects, object);
        (object->GetActiveSelf() ? m_ActiveObjects : m_InactiveObjects).emplace_back(object);
    }
    // Cancels a pending disable; the copy never left the active list, so its release is an
    // ordinary one again.
    if (Holds(m_ReadyToDisableObjects, object))
        Erase(m_ReadyToDisableObjects, object);
}

bool ObjectPool::CompareListByName(const Engine::GameObject* a, const Engine::GameObject* b)
{
    const std::string& x = a->GetName();
    const std::string& y = b->GetName();
    auto fold = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    const auto folded = [&](const std::string& l, const std::string& r)
    {
        // Compared character by character, so "Car 10" sorts before "Car 2".
        return std::lexicographical_compare(l.begin(), l.end(), r.begin(), r.end(),
                                            [&](char p, char q) { return fold(p) < fold(q); });
    };
    if (folded(x, y))
        return true;
    if (folded(y, x))
        return false;
    // For "car" and "Car" the folded forms tie, and 'c' (99) being greater than 'C' (67) puts
    // "car" first; identical names give false, as a strict ordering needs.
    return x > y; // equal regardless of case: the lower-case form first
}

void ObjectPool::SortInactiveList()
{
    // The comparison dereferences both objects, so destroyed ones must go first.
    std::erase_if(m_InactiveObjects, [](const auto& object) { return object.Get() == nullptr; });
    std::stable_sort(m_InactiveObjects.begin(), m_InactiveObjects.end(),
                     [](const auto& a, const auto& b) { return CompareListByName(a.Get(), b.Get()); });
}

bool ObjectPool::Holds(const List& list, const Engine::GameObject* object)
{
    // Matched by instance id; the object passed in must not be null, which the callers check
    // first.
    return std::any_of(list.begin(), list.end(),
                       [&](const auto& held) { return held.GetInstanceID() == object->GetInstanceID(); });
}

void ObjectPool::Erase(List& list, const Engine::GameObject* object)
{
    const auto found =
        std::find_if(list.begin(), list.end(),
                     [&](const auto& held) { return held.GetInstanceID() == object->GetInstanceID(); });
    if (found != list.end())
        list.erase(found);
}

std::vector<Engine::GameObject*> ObjectPool::Live(const List& list)
{
    std::vector<Engine::GameObject*> live;
    for (const auto& object : list)
        if (Engine::GameObject* alive = object.Get())
            live.push_back(alive);
    return live;
}
