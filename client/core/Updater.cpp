#include "core/Updater.h"

#include "core/Updateable.h"

#include "Engine/Debug.h"
#include "Engine/GameObject.h"

#include <algorithm>
#include <exception>

namespace
{
// Entries ahead of the walk whose objects are fetched.
constexpr std::size_t PrefetchAhead = 4;
} // namespace

Updater::Updater()
{
    m_UpdateObjects.reserve(InitialCapacity);
    m_DeregUpdateObjects.reserve(InitialCapacity);
    m_RegUpdateObjects.reserve(InitialCapacity);
}

void Updater::RegisterForUpdate(Updateable* object)
{
    if (object == nullptr)
    {
        return;
    }
    // From here on the engine keeps the mirror of the game object's state.
    object->OnActiveInHierarchyChanged();
    const Engine::InstanceID id = object->GetInstanceID();
    const bool queued = std::any_of(m_RegUpdateObjects.begin(), m_RegUpdateObjects.end(),
                                    [id](const Entry& entry) { return entry.m_ID == id; });
    if (!queued)
    {
        m_RegUpdateObjects.push_back(Entry{object, id, Engine::WeakRef<Updateable>(object)});
    }
}

void Updater::DeregisterForUpdate(Updateable* object)
{
    if (object != nullptr)
    {
        m_DeregUpdateObjects.push_back(Entry{object, object->GetInstanceID(), {}});
    }
}

void Updater::Tick()
{
    if (!m_RegUpdateObjects.empty())
    {
        m_UpdateObjects.insert(m_UpdateObjects.end(), m_RegUpdateObjects.begin(), m_RegUpdateObjects.end());
        m_RegUpdateObjects.clear();
    }

    // By index, reading the length at every step: OnUpdate may register (into the queue) but never
    // adds to the active list.
    for (std::size_t i = 0; i < m_UpdateObjects.size(); ++i)
    {
        // The objects lie apart in memory: those a few entries ahead are fetched while this one is
        // ticked, every cache line from the start (the destroyed flag may sit in the first or the
        // second, by the object's place) to the mirror of the game object's state (a fetch of memory
        // that is gone does no harm; it is never read through).
        if (i + PrefetchAhead < m_UpdateObjects.size())
        {
            const Updateable* ahead = m_UpdateObjects[i + PrefetchAhead].m_Object;
            __builtin_prefetch(ahead);
            __builtin_prefetch(reinterpret_cast<const char*>(ahead) + 64);
            __builtin_prefetch(&ahead->m_HolderActive);
        }
        // Asked of the entry in the list, so the reference keeps the slot it finds for later ticks.
        const bool alive = m_UpdateObjects[i].m_Live.Get() != nullptr;
        const Entry entry = m_UpdateObjects[i];
        if (!alive)
        {
            m_DeregUpdateObjects.push_back(entry);
            continue;
        }
        if (!entry.m_Object->m_HolderActive)
        {
            continue;
        }
        try
        {
            entry.m_Object->OnUpdate();
        }
        catch (...)
        {
            Engine::Debug::LogException(std::current_exception());
        }
    }

    if (!m_DeregUpdateObjects.empty())
    {
        for (const Entry& removed : m_DeregUpdateObjects)
        {
            auto match = std::find_if(m_UpdateObjects.begin(), m_UpdateObjects.end(),
                                      [&removed](const Entry& entry) { return entry.m_ID == removed.m_ID; });
            if (match != m_UpdateObjects.end())
            {
                m_UpdateObjects.erase(match);
            }
        }
        m_DeregUpdateObjects.clear();
    }
}
