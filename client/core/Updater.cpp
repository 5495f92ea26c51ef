#include "core/Updater.h"

#include "core/Updateable.h"

#include "Engine/Debug.h"
#include "Engine/GameObject.h"

#include <algorithm>
#include <exception>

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
        // The objects lie apart in memory: the one two entries ahead is fetched while this one is
        // ticked (a fetch of memory that is gone does no harm; it is never read through).
        if (i + 2 < m_UpdateObjects.size())
        {
            __builtin_prefetch(m_UpdateObjects[i + 2].m_Object);
        }
        // Asked of the entry in the list, so the reference keeps the slot it finds for later ticks.
        const bool alive = m_UpdateObjects[i].m_Live.Get() != nullptr;
        const Entry entry = m_UpdateObjects[i];
        if (!alive)
        {
            m_DeregUpdateObjects.push_back(entry);
            continue;
        }
        const Engine::GameObject* holder = entry.m_Object->GetGameObject();
        if (holder == nullptr || !holder->GetActiveInHierarchy())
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
