#pragma once

#include "world/IObjectPoolInitializer.h"

#include "Engine/Behaviour.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/WeakRef.h"

#include <deque>
#include <type_traits>
#include <unordered_set>

// A pool of copies of one template whose root carries a component T (customers, ambient people,
// vehicles). Copies are handed out first in, first out; with m_AutoGrowPool an empty pool makes
// m_IncrementSize more. It fills only on InitPool, which its owner calls once with a size from tuning.
// Copies are children of the pool's object and die with it; a copy destroyed by someone else is
// skipped. A copy given back while it is already waiting is not queued twice. Requests, returns and the
// check for a waiting copy cost the same whatever the pool's size (a crowd of thousands returns and
// requests hundreds of copies a frame).
//
//   class CustomerPool final : public CustomObjectPool<Customer> {};
//   pool->InitPool(maxTotalPeople);
//   if (Customer* customer = pool->RequestObject()) { ... pool->ReturnObject(customer); }
template <class T> class CustomObjectPool : public Engine::Behaviour
{
    static_assert(std::is_base_of_v<IObjectPoolInitializer, T>,
                  "pooled components implement IObjectPoolInitializer");

public:
    void InitPool(int defaultSizeOverride = -1)
    {
        T* prefab = m_PoolObjectPrefab.Get();
        if (prefab == nullptr)
            return;
        if (defaultSizeOverride > 0)
            m_DefaultPoolSize = defaultSizeOverride;
        m_ObjectPool.clear();
        m_Waiting.clear();
        for (int i = 0; i < m_DefaultPoolSize; ++i)
        {
            T* copy = MakeCopy(prefab);
            if (copy == nullptr)
                continue;
            copy->GetGameObject()->SetName(prefab->GetGameObject()->GetName());
            copy->GetTransform()->SetLocalPosition(Engine::Vector3());
            Queue(copy);
        }
    }

    T* RequestObject()
    {
        DropDeadAtFront();
        if (m_ObjectPool.empty())
        {
            T* prefab = m_PoolObjectPrefab.Get();
            if (!m_AutoGrowPool || prefab == nullptr)
                return nullptr;
            for (int i = 0; i < m_IncrementSize; ++i)
                if (T* copy = MakeCopy(prefab))
                    Queue(copy);
            if (m_ObjectPool.empty())
                return nullptr;
        }
        T* object = m_ObjectPool.front().Get();
        m_Waiting.erase(m_ObjectPool.front().GetInstanceID());
        m_ObjectPool.pop_front();
        object->GetGameObject()->SetActive(true);
        return object;
    }

    void ReturnObject(T* object)
    {
        if (object == nullptr || object->IsDestroyed())
            return;
        object->GetGameObject()->SetActive(false);
        if (!m_Waiting.contains(object->GetInstanceID()))
            Queue(object);
    }

    // Whether a request would be answered from the copies waiting (without growing the pool).
    bool HasAvailableObject() const
    {
        for (const auto& copy : m_ObjectPool)
            if (copy.Get() != nullptr)
                return true;
        return false;
    }

    int GetNumberOfAvailableObjects() const
    {
        int count = 0;
        for (const auto& copy : m_ObjectPool)
            count += copy.Get() != nullptr ? 1 : 0;
        return count;
    }

    bool m_AutoGrowPool = false;
    Engine::WeakRef<T> m_PoolObjectPrefab;
    int m_DefaultPoolSize = 0;
    int m_IncrementSize = 1;

private:
    T* MakeCopy(T* prefab)
    {
        T* copy = Engine::Instantiate(prefab, GetTransform());
        if (copy != nullptr)
            copy->PoolInitialize();
        return copy;
    }

    void Queue(T* copy)
    {
        m_ObjectPool.emplace_back(copy);
        m_Waiting.insert(copy->GetInstanceID());
    }

    // Copies destroyed by someone else are skipped when they come to the front.
    void DropDeadAtFront()
    {
        while (!m_ObjectPool.empty() && m_ObjectPool.front().Get() == nullptr)
        {
            m_Waiting.erase(m_ObjectPool.front().GetInstanceID());
            m_ObjectPool.pop_front();
        }
    }

    std::deque<Engine::WeakRef<T>> m_ObjectPool;
    // The ids of the copies in m_ObjectPool, so that a copy given back twice is queued once.
    std::unordered_set<Engine::InstanceID> m_Waiting;
};
