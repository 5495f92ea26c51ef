#pragma once
// UIEvent<Args...>: the event of a UI control (a button's click, a toggle's value, a scroll view's
// position). It holds persistent calls, bound in scene data to a method of a component by name, and
// run-time listeners added by code. Invoke runs the persistent calls in their file order, then the
// listeners in the order they were added.
//
//   button->GetOnClick().AddListener([this] { OnBuy(); });
//   button->GetOnClick().RemoveAllListeners();      // run-time listeners only; scene calls stay
//
// Persistent calls name methods registered with EventMethodRegistry:
//   Engine::UI::EventMethodRegistry::Register<PushScreen>("Push", &PushScreen::Push);
// In a file, an event field is an array of calls:
//   "m_OnClick": [{"target": {"object": "Popup/Yes", "component": "ConfirmPopup"}, "method": "OnYes"},
//                 {"target": {"object": "Popup"}, "method": "SetFlag", "argument": true}]
// A call's argument is its "argument" (bool, integer, number or string) when given; otherwise a method
// that takes one receives the event's own argument when it is of that kind, or the kind's zero. A call
// whose method is not registered for its target, or whose argument is of another kind, refuses the
// file. A call whose target has been destroyed does nothing.
//
// Copying an event (Instantiate) copies its persistent calls, redirected into the clone; run-time
// listeners are not copied. Invoking is safe against listeners that add or remove listeners or destroy
// the owner; an exception escaping a call is logged and the others still run.

#include "Engine/Component.h"
#include "Engine/Event.h"
#include "Engine/FieldTraits.h"
#include "Engine/WeakRef.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine::UI
{
struct PersistentArgument
{
    enum class Kind
    {
        None,
        Bool,
        Int,
        Float,
        String,
    };
    Kind Type = Kind::None;
    bool Bool = false;
    int Int = 0;
    float Float = 0.0f;
    std::string String;

    static PersistentArgument Of(bool value);
    static PersistentArgument Of(int value);
    static PersistentArgument Of(float value);
    static PersistentArgument Of(std::string value);
};

class EventMethodRegistry
{
public:
    struct Entry
    {
        std::string Method;
        PersistentArgument::Kind Argument = PersistentArgument::Kind::None;
        std::function<bool(const Component&)> Accepts;
        std::function<void(Component&, const PersistentArgument&)> Call;
    };

    // Registers a method of T (or of a base of T) under a name; a second registration of the same
    // type and name replaces the first. Process-wide.
    template <class T> static void Register(std::string method, void (T::*fn)())
    {
        Add<T>(std::move(method), PersistentArgument::Kind::None,
               [fn](Component& c, const PersistentArgument&) { (static_cast<T&>(Cast<T>(c)).*fn)(); });
    }
    template <class T> static void Register(std::string method, void (T::*fn)(bool))
    {
        Add<T>(std::move(method), PersistentArgument::Kind::Bool,
               [fn](Component& c, const PersistentArgument& a) { (Cast<T>(c).*fn)(a.Bool); });
    }
    template <class T> static void Register(std::string method, void (T::*fn)(int))
    {
        Add<T>(std::move(method), PersistentArgument::Kind::Int,
               [fn](Component& c, const PersistentArgument& a) { (Cast<T>(c).*fn)(a.Int); });
    }
    template <class T> static void Register(std::string method, void (T::*fn)(float))
    {
        Add<T>(std::move(method), PersistentArgument::Kind::Float,
               [fn](Component& c, const PersistentArgument& a) { (Cast<T>(c).*fn)(a.Float); });
    }
    template <class T> static void Register(std::string method, void (T::*fn)(const std::string&))
    {
        Add<T>(std::move(method), PersistentArgument::Kind::String,
               [fn](Component& c, const PersistentArgument& a) { (Cast<T>(c).*fn)(a.String); });
    }

    // A method given as a function of the target (for calls that are not member functions of it).
    template <class T>
    static void RegisterCall(std::string method, PersistentArgument::Kind argument,
                             std::function<void(T&, const PersistentArgument&)> call)
    {
        Add<T>(std::move(method), argument,
               [call = std::move(call)](Component& c, const PersistentArgument& a) { call(Cast<T>(c), a); });
    }

    // The method registered under the name for a type the target is; null when none.
    static const Entry* Find(const Component& target, std::string_view method);

private:
    template <class T> static T& Cast(Component& component) { return dynamic_cast<T&>(component); }
    template <class T>
    static void Add(std::string method, PersistentArgument::Kind argument,
                    std::function<void(Component&, const PersistentArgument&)> call)
    {
        static_assert(std::is_base_of_v<Component, T>, "event methods belong to components");
        AddEntry(
            typeid(T), std::move(method), argument,
            [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }, std::move(call));
    }
    static void AddEntry(const std::type_info& type, std::string method, PersistentArgument::Kind argument,
                         std::function<bool(const Component&)> accepts,
                         std::function<void(Component&, const PersistentArgument&)> call);
};

struct PersistentCall
{
    WeakRef<Component> Target;
    const EventMethodRegistry::Entry* Method = nullptr;
    bool HasArgument = false;
    PersistentArgument Argument;
};

namespace detail
{
// The persistent half of every UIEvent.
class PersistentCallList
{
public:
    void Invoke(const PersistentArgument* eventArgument) const;
    bool Read(const FieldValue& value, FieldReadContext& context, std::string& error);
    void Remap(const ObjectRemap& remap);
    // False (and nothing added) when the method is not registered for the target.
    bool Add(Component* target, std::string_view method, const PersistentArgument* argument);
    const std::vector<PersistentCall>& GetCalls() const { return m_Calls; }

private:
    std::vector<PersistentCall> m_Calls;
};

template <class T> const PersistentArgument* EventArgument(const T& value, PersistentArgument& storage)
{
    using V = std::decay_t<T>;
    if constexpr (std::is_same_v<V, bool>)
    {
        storage = PersistentArgument::Of(value);
        return &storage;
    }
    else if constexpr (std::is_integral_v<V>)
    {
        storage = PersistentArgument::Of(static_cast<int>(value));
        return &storage;
    }
    else if constexpr (std::is_floating_point_v<V>)
    {
        storage = PersistentArgument::Of(static_cast<float>(value));
        return &storage;
    }
    else if constexpr (std::is_same_v<V, std::string>)
    {
        storage = PersistentArgument::Of(value);
        return &storage;
    }
    else
    {
        return nullptr;
    }
}
} // namespace detail

template <class... Args> class UIEvent
{
public:
    using Listener = std::function<void(Args...)>;
    using ListenerID = typename Event<Args...>::ListenerID;

    UIEvent() = default;
    UIEvent(const UIEvent& other) : m_Persistent(other.m_Persistent) {}
    UIEvent& operator=(const UIEvent& other)
    {
        if (this != &other)
        {
            m_Persistent = other.m_Persistent;
            m_Listeners.Clear();
        }
        return *this;
    }

    ListenerID AddListener(Listener listener) { return m_Listeners.Subscribe(std::move(listener)); }
    bool RemoveListener(ListenerID id) { return m_Listeners.Unsubscribe(id); }
    // Removes the run-time listeners; persistent calls stay.
    void RemoveAllListeners() { m_Listeners.Clear(); }
    std::size_t GetListenerCount() const { return m_Listeners.GetListenerCount(); }

    int GetPersistentEventCount() const { return static_cast<int>(m_Persistent.GetCalls().size()); }
    const std::vector<PersistentCall>& GetPersistentCalls() const { return m_Persistent.GetCalls(); }
    // Adds a persistent call from code (as a file would); false when the method is not registered.
    bool AddPersistentCall(Component* target, std::string_view method)
    {
        return m_Persistent.Add(target, method, nullptr);
    }
    bool AddPersistentCall(Component* target, std::string_view method, const PersistentArgument& argument)
    {
        return m_Persistent.Add(target, method, &argument);
    }

    void Invoke(Args... args) const
    {
        if constexpr (sizeof...(Args) == 1)
        {
            PersistentArgument storage;
            m_Persistent.Invoke(detail::EventArgument(args..., storage));
        }
        else
        {
            m_Persistent.Invoke(nullptr);
        }
        m_Listeners.Raise(args...);
    }

    // File reading and clone redirection (FieldTraits).
    detail::PersistentCallList& GetPersistentCallList() { return m_Persistent; }

private:
    detail::PersistentCallList m_Persistent;
    Event<Args...> m_Listeners;
};

using ClickEvent = UIEvent<>;
} // namespace Engine::UI

template <class... Args> struct Engine::FieldTraits<Engine::UI::UIEvent<Args...>, void>
{
    static bool Read(const FieldValue& v, UI::UIEvent<Args...>& out, FieldReadContext& context,
                     std::string& error)
    {
        return out.GetPersistentCallList().Read(v, context, error);
    }
    static void Remap(UI::UIEvent<Args...>& event, const ObjectRemap& remap)
    {
        event.GetPersistentCallList().Remap(remap);
    }
};
