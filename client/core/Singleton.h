#pragma once

// Singleton<T>: a component base for services that a scene places once (SimManager in the map
// scene, MapLoader in the map-load scene). The first T to wake becomes the instance and gets
// OnAwake; a second T that wakes while the instance lives destroys its whole game object and gets
// no OnAwake. Instance reads null once the instance is destroyed, until a new scene brings one.
//
//   class SimManager final : public Singleton<SimManager> { protected: void OnAwake() override; };
//   if (SimManager* sim = SimManager::Instance()) { ... }   // null where the scene is not loaded
//
// Subclasses do their set-up in OnAwake, never in Awake.

#include "Engine/Behaviour.h"
#include "Engine/GameObject.h"
#include "Engine/WeakRef.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

template <class T> class Singleton : public Engine::Behaviour
{
public:
    using InstanceSetHandler = std::function<void()>;
    using InstanceSetID = std::uint64_t;

    static T* Instance() { return s_instance.Get(); }
    static bool s_InstanceExists() { return Instance() != nullptr; }

    // Callbacks run when an instance is set. Adding and removing are safe from any thread (the
    // callback list is swapped atomically).
    static InstanceSetID AddInstanceSet(InstanceSetHandler handler)
    {
        const InstanceSetID id = ++s_LastInstanceSetID;
        auto current = s_InstanceSet.load();
        for (;;)
        {
            Handlers next = current != nullptr ? *current : Handlers{};
            next.emplace_back(id, handler);
            if (s_InstanceSet.compare_exchange_weak(current,
                                                    std::make_shared<const Handlers>(std::move(next))))
            {
                return id;
            }
        }
    }
    static void RemoveInstanceSet(InstanceSetID id)
    {
        auto current = s_InstanceSet.load();
        for (;;)
        {
            if (current == nullptr)
            {
                return;
            }
            Handlers next = *current;
            std::erase_if(next, [id](const auto& entry) { return entry.first == id; });
            if (s_InstanceSet.compare_exchange_weak(current,
                                                    std::make_shared<const Handlers>(std::move(next))))
            {
                return;
            }
        }
    }

protected:
    Singleton() = default;

    // Called once on the instance right after it becomes the instance.
    virtual void OnAwake() {}

    void Awake() override
    {
        T* instance = s_instance.Get();
        if (instance != nullptr && instance != this)
        {
            m_IsDuplicate = true;
            Engine::Destroy(GetGameObject());
            return;
        }
        s_instance = static_cast<T*>(this);
        if (auto handlers = s_InstanceSet.load())
        {
            for (const auto& entry : *handlers)
            {
                entry.second();
            }
        }
        OnAwake();
    }

    // Whether this component lost to an earlier instance and is being destroyed.
    bool IsDuplicate() const { return m_IsDuplicate; }

private:
    using Handlers = std::vector<std::pair<InstanceSetID, InstanceSetHandler>>;

    static inline Engine::WeakRef<T> s_instance;
    static inline std::atomic<std::shared_ptr<const Handlers>> s_InstanceSet;
    static inline std::atomic<InstanceSetID> s_LastInstanceSetID{0};

    bool m_IsDuplicate = false;
};
