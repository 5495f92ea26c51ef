#pragma once

// EventManager: the game-wide publish/subscribe bus. A record (a class derived from
// EventManager::BaseEvent, such as the GameEvents records) is raised on a channel id; the
// listeners of exactly that record type on that channel are called in subscription order, then,
// when the id is not empty, those of the default channel "". Delivery is synchronous, on the
// caller's thread, and matches the record's exact run-time type (never its base types).
//
//   class Hud
//   {
//       void OnCurrency(const GameEvents::CurrencyUpdated& e);
//       EventManager::EventListenerHandle m_Handle;
//   };
//   m_Handle = EventManager::AddListener(this, &Hud::OnCurrency);   // channel ""
//   EventManager::Raise(GameEvents::CurrencyUpdated(42.0));
//   m_Handle.Remove();                                              // when disabled or destroyed
//
// A listener is identified by its object and method: subscribing the same method of the same
// object again returns the first handle and changes nothing. A lambda is a listener of its own
// at every subscription. An exception thrown by a listener is written to the engine log as an
// error and ends that raise. Main thread only.
//
// Safety against the listeners: each channel's list is taken once when delivery reaches it, so a
// listener subscribed during a raise hears only later raises; a listener removed during a raise
// is not called again, not even later in the same delivery (its owner may already be gone); a
// listener that destroys its own owner does not disturb the rest of the delivery.

#include "Engine/Coroutine.h"
#include "Engine/InstanceID.h"
#include "Engine/Object.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

class EventManager
{
public:
    // The base of every record. Records are plain objects owned by whoever holds them; the bus
    // keeps no reference to a record after Raise returns.
    class BaseEvent
    {
    public:
        virtual ~BaseEvent() = default;

    protected:
        BaseEvent() = default;
        BaseEvent(const BaseEvent&) = default;
        BaseEvent& operator=(const BaseEvent&) = default;
    };

    // The identity of a listener: its object and its method (or the record type and method name
    // of a by-name listener, or a serial number for a plain callable). An engine object is also
    // known by its instance id, so that an object made later at the same address is a new listener.
    struct ListenerKey
    {
        const void* m_Object = nullptr;
        Engine::InstanceID m_Owner;
        const std::type_info* m_Kind = nullptr;
        std::array<unsigned char, 16> m_Method{};
        std::uint64_t m_Serial = 0;
        std::string m_Name;

        bool operator==(const ListenerKey& other) const = default;
    };

    // A listener for record type T: a callable taking (record, target object) bound to its
    // identity. Build it from an object and a member function taking (const T&) or
    // (const T&, Engine::Object*), from a free function, or from any callable (each callable
    // subscription is a distinct listener).
    template <class T> class EventDelegate
    {
    public:
        // Typed on the base record so that the bus stores this very callable: a delivery makes one
        // indirect call per listener. Only records of type T ever reach it.
        using Call = std::function<void(const BaseEvent&, Engine::Object*)>;

        // A listener on an engine object is not called once that object is destroyed, even when its
        // owner forgot to remove the subscription.
        template <class C>
        EventDelegate(C* object, void (C::*method)(const T&))
            : m_Key(MemberKey(object, method)),
              m_Call(
                  [object, method, owner = OwnerOf(object)](const BaseEvent& e, Engine::Object*)
                  {
                      if (owner.IsAlive())
                      {
                          (object->*method)(static_cast<const T&>(e));
                      }
                  })
        {
        }

        template <class C>
        EventDelegate(C* object, void (C::*method)(const T&, Engine::Object*))
            : m_Key(MemberKey(object, method)),
              m_Call(
                  [object, method, owner = OwnerOf(object)](const BaseEvent& e, Engine::Object* target)
                  {
                      if (owner.IsAlive())
                      {
                          (object->*method)(static_cast<const T&>(e), target);
                      }
                  })
        {
        }

        EventDelegate(void (*function)(const T&))
            : m_Key(FunctionKey(function)),
              m_Call([function](const BaseEvent& e, Engine::Object*) { function(static_cast<const T&>(e)); })
        {
        }

        // Any other callable taking (const T&) or (const T&, Engine::Object*).
        template <class F>
        requires(!std::is_convertible_v<F, void (*)(const T&)> &&
                 (std::is_invocable_v<F&, const T&> || std::is_invocable_v<F&, const T&, Engine::Object*>))
            EventDelegate(F callable)
            : m_Key(CallableKey())
        {
            if constexpr (std::is_invocable_v<F&, const T&, Engine::Object*>)
            {
                m_Call = [callable = std::move(callable)](const BaseEvent& e, Engine::Object* target) mutable
                { callable(static_cast<const T&>(e), target); };
            }
            else
            {
                m_Call = [callable = std::move(callable)](const BaseEvent& e, Engine::Object*) mutable
                { callable(static_cast<const T&>(e)); };
            }
        }

        const ListenerKey& Key() const { return m_Key; }
        void operator()(const T& e, Engine::Object* target) const { m_Call(e, target); }
        // The callable itself, handed to the bus when the delegate is subscribed.
        Call TakeCall() && { return std::move(m_Call); }

    private:
        // The instance id of an owner that is an engine object; other owners always count as alive.
        struct Owner
        {
            Engine::InstanceID m_ID;
            bool IsAlive() const
            {
                return !m_ID.IsValid() || Engine::Object::FindObjectFromInstanceID(m_ID) != nullptr;
            }
        };
        template <class C> static Owner OwnerOf(C* object)
        {
            if constexpr (std::is_base_of_v<Engine::Object, C>)
            {
                return Owner{object != nullptr ? object->GetInstanceID() : Engine::InstanceID{}};
            }
            else
            {
                return Owner{};
            }
        }

        template <class M> static ListenerKey MethodBytes(const void* object, M method)
        {
            static_assert(sizeof(M) <= sizeof(ListenerKey::m_Method), "method pointer too large for a key");
            ListenerKey key;
            key.m_Object = object;
            key.m_Kind = &typeid(M);
            std::memcpy(key.m_Method.data(), &method, sizeof(M));
            return key;
        }
        template <class C, class M> static ListenerKey MemberKey(C* object, M method)
        {
            ListenerKey key = MethodBytes(static_cast<const void*>(object), method);
            key.m_Owner = OwnerOf(object).m_ID;
            return key;
        }
        static ListenerKey FunctionKey(void (*function)(const T&)) { return MethodBytes(nullptr, function); }
        static ListenerKey CallableKey()
        {
            ListenerKey key;
            key.m_Kind = &typeid(T);
            key.m_Serial = NextSerial();
            return key;
        }

        ListenerKey m_Key;
        Call m_Call;
    };

private:
    struct Subscription;

public:
    // The receipt of one subscription. Copies refer to the same subscription; a default-made
    // handle refers to none. Removing it unsubscribes; removing it again does nothing.
    class EventListenerHandle
    {
    public:
        EventListenerHandle() = default;

        void Remove() const;
        // Whether this handle refers to a subscription (removed or not).
        bool IsValid() const { return m_Subscription != nullptr; }
        // Whether the subscription is still in place.
        bool IsSubscribed() const;
        // The record type and the channel id of the subscription (typeid(void) and "" for none).
        std::type_index Type() const;
        const std::string& Id() const;

        friend bool operator==(const EventListenerHandle&, const EventListenerHandle&) = default;

    private:
        friend class EventManager;
        explicit EventListenerHandle(std::shared_ptr<Subscription> subscription)
            : m_Subscription(std::move(subscription))
        {
        }
        std::shared_ptr<Subscription> m_Subscription;
    };

    // A listener object for the by-type and by-name forms: it offers its handlers by method name.
    class INamedListener
    {
    public:
        using Handler = std::function<void(const BaseEvent&, Engine::Object*)>;
        virtual ~INamedListener() = default;
        // The handler of the named method made for the record type, or an empty function when the
        // object has no such method. The record passed to the handler is of that exact type.
        virtual Handler FindEventMethod(std::string_view methodName, std::type_index recordType) = 0;
    };

    // The name prefix of the GameEvents record types.
    static constexpr std::string_view EVENT_NAMESPACE = "GameEvents.";

    EventManager() = delete;

    template <class T>
    static EventListenerHandle AddListener(EventDelegate<T> listener, std::string_view id = "")
    {
        static_assert(std::is_base_of_v<BaseEvent, T>, "records derive from EventManager::BaseEvent");
        ListenerKey key = listener.Key();
        return AddWrapper(typeid(T), std::move(key), std::move(listener).TakeCall(), id);
    }
    template <class T, class C>
    static EventListenerHandle AddListener(C* object, void (C::*method)(const T&), std::string_view id = "")
    {
        return AddListener<T>(EventDelegate<T>(object, method), id);
    }
    template <class T, class C>
    static EventListenerHandle AddListener(C* object, void (C::*method)(const T&, Engine::Object*),
                                           std::string_view id = "")
    {
        return AddListener<T>(EventDelegate<T>(object, method), id);
    }

    // Removes the subscription of this listener, which must have been made on this channel id. A
    // listener subscribed on another channel is left subscribed (and removable with its own id),
    // and the call is refused with an error line on the engine log.
    template <class T> static void RemoveListener(const EventDelegate<T>& listener, std::string_view id = "")
    {
        RemoveByKey(typeid(T), listener.Key(), id);
    }
    template <class T, class C>
    static void RemoveListener(C* object, void (C::*method)(const T&), std::string_view id = "")
    {
        RemoveListener<T>(EventDelegate<T>(object, method), id);
    }
    template <class T, class C>
    static void RemoveListener(C* object, void (C::*method)(const T&, Engine::Object*),
                               std::string_view id = "")
    {
        RemoveListener<T>(EventDelegate<T>(object, method), id);
    }
    // Removes the handle's subscription from its own type and channel.
    static void RemoveListener(const EventListenerHandle& handle);

    // A routine that waits, a frame at a time, until a record of type T arrives that passes the
    // record test (any record when it is empty) or until the end test (when given) holds. Its
    // private listener on "" is removed when the routine ends or is stopped.
    template <class T>
    static Engine::Coroutine WaitForEvent(std::function<bool()> endTest = {},
                                          std::function<bool(const T&, Engine::Object*)> recordTest = {})
    {
        auto waiting = std::make_shared<bool>(true);
        struct Subscribed
        {
            EventListenerHandle m_Handle;
            ~Subscribed() { m_Handle.Remove(); }
        } subscribed{AddListener<T>(EventDelegate<T>(
            [waiting, recordTest](const T& e, Engine::Object* target)
            {
                if (!recordTest || recordTest(e, target))
                {
                    *waiting = false;
                }
            }))};
        while (*waiting && !(endTest && endTest()))
        {
            co_await Engine::NextFrame{};
        }
    }

    // Delivers the record; never passes a listener's failure on to the raiser.
    static void Raise(const BaseEvent& e, std::string_view id = "", Engine::Object* target = nullptr);

    // While true, Raise delivers nothing; records raised meanwhile are lost.
    static bool IgnoreRaisedEvents();
    static void IgnoreRaisedEvents(bool ignore);

    // The record type registry behind the by-name forms; GameEvents::RegisterEventTypes fills it
    // with the GameEvents records under their full names ("GameEvents.CurrencyUpdated").
    template <class T> static void RegisterEventType(std::string_view fullName)
    {
        static_assert(std::is_base_of_v<BaseEvent, T>, "records derive from EventManager::BaseEvent");
        RegisterEventType(fullName, typeid(T));
    }
    static void RegisterEventType(std::string_view fullName, std::type_index type);
    // The registered record type of that full name, or typeid(void) when there is none.
    static std::type_index FindEventType(std::string_view fullName);

    // Subscribes the object's named method for the record type on "". A method the object does
    // not offer, or an unknown type name, is logged as an error and gives a null handle.
    static EventListenerHandle AddListenerByType(std::type_index type, INamedListener& object,
                                                 std::string_view methodName);
    static EventListenerHandle AddListenerByName(std::string_view typeName, INamedListener& object,
                                                 std::string_view methodName, bool prefixNamespace);
    // Remove the subscription made by the by-type form; they answer a null handle.
    static EventListenerHandle RemoveListenerByType(std::type_index type, INamedListener& object,
                                                    std::string_view methodName);
    static EventListenerHandle RemoveListenerByName(std::string_view typeName, INamedListener& object,
                                                    std::string_view methodName, bool prefixNamespace);

private:
    using Wrapper = std::function<void(const BaseEvent&, Engine::Object*)>;
    struct BusState;

    static BusState& State();
    static std::uint64_t NextSerial();
    static EventListenerHandle AddWrapper(std::type_index type, ListenerKey key, Wrapper wrapper,
                                          std::string_view id);
    static void RemoveByKey(std::type_index type, const ListenerKey& key, std::string_view id);
};
