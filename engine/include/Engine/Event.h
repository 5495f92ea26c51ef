#pragma once
// Event<Args...>: a list of callbacks raised synchronously in subscription order.
//
//   Engine::Event<Engine::Scene, Engine::LoadSceneMode> loaded;
//   auto id = loaded.Subscribe([](Engine::Scene s, Engine::LoadSceneMode m) { ... });
//   loaded.Raise(scene, mode);
//   loaded.Unsubscribe(id);
//
// Raising is safe against the listeners: a listener may subscribe, unsubscribe (itself or others) or
// destroy its owner during a raise. Listeners removed during a raise are not called afterwards in it;
// listeners added during a raise are first called by the next raise. A listener that throws is
// written to the engine log as an exception and the raise goes on with the next listener.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine
{
namespace detail
{
void LogListenerFailure(std::exception_ptr failure);
}

template <class... Args> class Event
{
public:
    using Handler = std::function<void(Args...)>;
    using ListenerID = std::uint64_t;

    ListenerID Subscribe(Handler handler)
    {
        const ListenerID id = ++m_LastID;
        m_Listeners.push_back(std::make_shared<Entry>(Entry{id, std::move(handler), true}));
        return id;
    }

    // False when no listener has this id.
    bool Unsubscribe(ListenerID id)
    {
        for (auto it = m_Listeners.begin(); it != m_Listeners.end(); ++it)
        {
            if ((*it)->ID == id)
            {
                (*it)->Live = false;
                m_Listeners.erase(it);
                return true;
            }
        }
        return false;
    }

    void Raise(Args... args) const
    {
        // The list is copied because a listener may change it while being called.
        const std::vector<std::shared_ptr<Entry>> snapshot = m_Listeners;
        for (const std::shared_ptr<Entry>& entry : snapshot)
        {
            if (!entry->Live)
            {
                continue;
            }
            try
            {
                entry->Call(args...);
            }
            catch (...)
            {
                detail::LogListenerFailure(std::current_exception());
            }
        }
    }

    std::size_t GetListenerCount() const { return m_Listeners.size(); }

    void Clear()
    {
        for (const std::shared_ptr<Entry>& entry : m_Listeners)
        {
            entry->Live = false;
        }
        m_Listeners.clear();
    }

private:
    struct Entry
    {
        ListenerID ID;
        Handler Call;
        bool Live;
    };

    std::vector<std::shared_ptr<Entry>> m_Listeners;
    ListenerID m_LastID = 0;
};
} // namespace Engine
