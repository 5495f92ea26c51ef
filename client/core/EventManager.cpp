#include "core/EventManager.h"

#include "Engine/Debug.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <unordered_map>
#include <utility>
#include <vector>

struct EventManager::Subscription
{
    Subscription(Wrapper wrapper, ListenerKey lookup, std::type_index type, std::string id)
        : m_Del(std::move(wrapper)), m_Lookup(std::move(lookup)), m_Type(type), m_Id(std::move(id))
    {
    }

    Wrapper m_Del;
    ListenerKey m_Lookup;
    std::type_index m_Type;
    std::string m_Id;
    // Cleared when the subscription is removed; a delivery already under way skips it from then on.
    bool m_Subscribed = true;
};

namespace
{
struct KeyHash
{
    std::size_t operator()(const EventManager::ListenerKey& key) const noexcept
    {
        std::size_t h = std::hash<const void*>{}(key.m_Object);
        auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
        mix(std::hash<Engine::InstanceID>{}(key.m_Owner));
        mix(std::hash<const void*>{}(key.m_Kind));
        mix(std::hash<std::string_view>{}(
            std::string_view(reinterpret_cast<const char*>(key.m_Method.data()), key.m_Method.size())));
        mix(std::hash<std::uint64_t>{}(key.m_Serial));
        mix(std::hash<std::string>{}(key.m_Name));
        return h;
    }
};

// The readable name of a type ("GameEvents::CurrencyUpdated"), for log lines.
std::string DemangledName(const char* mangled)
{
    int status = 0;
    char* name = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string result = status == 0 && name != nullptr ? name : mangled;
    std::free(name);
    return result;
}
} // namespace

// The static state of the bus, made when the service is first touched and kept for the process.
struct EventManager::BusState
{
    using SubscriptionPtr = std::shared_ptr<Subscription>;
    // A channel's listeners in subscription order. A list is never changed in place: a change makes
    // a new list, so a delivery keeps reading the list it took while listeners come and go.
    using List = std::vector<SubscriptionPtr>;

    // A list shared by its channel and the deliveries reading it. The count is a plain integer: the
    // bus is main thread only, and an atomic count was a good part of a raise's cost.
    struct SharedList
    {
        List m_Items;
        std::size_t m_Holders = 0;
    };
    class ListRef
    {
    public:
        ListRef() = default;
        explicit ListRef(List items) : m_List(new SharedList{std::move(items), 1}) {}
        ListRef(const ListRef& other) : m_List(other.m_List) { Hold(); }
        ListRef& operator=(const ListRef& other)
        {
            ListRef copy(other);
            std::swap(m_List, copy.m_List);
            return *this;
        }
        ListRef(ListRef&& other) noexcept : m_List(std::exchange(other.m_List, nullptr)) {}
        ListRef& operator=(ListRef&& other) noexcept
        {
            std::swap(m_List, other.m_List);
            return *this;
        }
        ~ListRef()
        {
            if (m_List != nullptr && --m_List->m_Holders == 0)
            {
                delete m_List;
            }
        }

        explicit operator bool() const { return m_List != nullptr; }
        const List& operator*() const { return m_List->m_Items; }

    private:
        void Hold() const
        {
            if (m_List != nullptr)
            {
                ++m_List->m_Holders;
            }
        }
        SharedList* m_List = nullptr;
    };

    struct Channel
    {
        std::string m_Id;
        ListRef m_List;
    };
    struct TypeEntry
    {
        // A type has few channels (mostly ""), so a short list beats a map.
        std::vector<Channel> m_Channels;

        Channel* Find(std::string_view id)
        {
            for (Channel& channel : m_Channels)
            {
                if (channel.m_Id == id)
                {
                    return &channel;
                }
            }
            return nullptr;
        }

        // The channel of that id and the default channel "" in one scan (either null when absent).
        void FindWithDefault(std::string_view id, Channel*& named, Channel*& fallback)
        {
            named = nullptr;
            fallback = nullptr;
            for (Channel& channel : m_Channels)
            {
                if (channel.m_Id.empty())
                {
                    fallback = &channel;
                }
                else if (channel.m_Id == id)
                {
                    named = &channel;
                }
            }
        }
    };

    std::unordered_map<std::type_index, TypeEntry> m_DelegatesByType;
    // Raise's index in front of m_DelegatesByType, by the address of the record's type_info: one
    // address is always one type, so a hit skips hashing and comparing the type's name (two
    // libraries may hold two type_info objects of one type; each gets its entry). An entry points
    // at its type's node, which stays put, or is null for a type without listeners. Cleared
    // whenever a type gains its first listener or loses its last.
    std::unordered_map<const std::type_info*, TypeEntry*> m_RaiseIndex;
    std::unordered_map<ListenerKey, SubscriptionPtr, KeyHash> m_DelegateLookup;
    std::unordered_map<std::string, std::type_index> m_TypesByName;
    bool m_IgnoreRaisedEvents = false;
    std::uint64_t m_NextSerial = 0;
    // Changes with every list change, so a raise knows whether what it looked up still stands.
    std::uint64_t m_Changes = 0;

    // The listeners of that type, or null when it has none.
    TypeEntry* EntryOf(const std::type_info& type)
    {
        auto indexed = m_RaiseIndex.find(&type);
        if (indexed != m_RaiseIndex.end())
        {
            return indexed->second;
        }
        auto found = m_DelegatesByType.find(std::type_index(type));
        TypeEntry* entry = found != m_DelegatesByType.end() ? &found->second : nullptr;
        m_RaiseIndex.emplace(&type, entry);
        return entry;
    }

    void Append(const SubscriptionPtr& subscription)
    {
        ++m_Changes;
        auto [slot, added] = m_DelegatesByType.try_emplace(subscription->m_Type);
        if (added)
        {
            m_RaiseIndex.clear();
        }
        TypeEntry& entry = slot->second;
        Channel* channel = entry.Find(subscription->m_Id);
        if (channel == nullptr)
        {
            entry.m_Channels.push_back(Channel{subscription->m_Id, ListRef(List{subscription})});
            return;
        }
        List list = *channel->m_List;
        list.push_back(subscription);
        channel->m_List = ListRef(std::move(list));
    }

    // Takes the subscription out of its channel (the last occurrence), deleting the channel when it
    // empties and the type when it has no channel left.
    void Detach(const SubscriptionPtr& subscription)
    {
        ++m_Changes;
        subscription->m_Subscribed = false;
        auto found = m_DelegatesByType.find(subscription->m_Type);
        if (found == m_DelegatesByType.end())
        {
            return;
        }
        TypeEntry& entry = found->second;
        Channel* channel = entry.Find(subscription->m_Id);
        if (channel == nullptr)
        {
            return;
        }
        const List& current = *channel->m_List;
        for (std::size_t i = current.size(); i-- > 0;)
        {
            if (current[i] != subscription)
            {
                continue;
            }
            if (current.size() == 1)
            {
                entry.m_Channels.erase(entry.m_Channels.begin() + (channel - entry.m_Channels.data()));
                if (entry.m_Channels.empty())
                {
                    m_DelegatesByType.erase(found);
                    m_RaiseIndex.clear();
                }
            }
            else
            {
                List list = current;
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                channel->m_List = ListRef(std::move(list));
            }
            return;
        }
    }

    void Forget(const SubscriptionPtr& subscription)
    {
        auto found = m_DelegateLookup.find(subscription->m_Lookup);
        if (found != m_DelegateLookup.end() && found->second == subscription)
        {
            m_DelegateLookup.erase(found);
        }
    }

    static void Deliver(const List& list, const BaseEvent& e, Engine::Object* target)
    {
        for (const SubscriptionPtr& subscription : list)
        {
            if (subscription->m_Subscribed)
            {
                subscription->m_Del(e, target);
            }
        }
    }
};

EventManager::BusState& EventManager::State()
{
    // Never destroyed: subscribers held by other statics may still remove their handles while the
    // process exits.
    static BusState* const state = new BusState();
    return *state;
}

std::uint64_t EventManager::NextSerial()
{
    return ++State().m_NextSerial;
}

EventManager::EventListenerHandle EventManager::AddWrapper(std::type_index type, ListenerKey key,
                                                           Wrapper wrapper, std::string_view id)
{
    BusState& state = State();
    auto known = state.m_DelegateLookup.find(key);
    if (known != state.m_DelegateLookup.end())
    {
        return EventListenerHandle(known->second);
    }
    auto subscription = std::make_shared<Subscription>(std::move(wrapper), key, type, std::string(id));
    state.m_DelegateLookup.emplace(std::move(key), subscription);
    state.Append(subscription);
    return EventListenerHandle(std::move(subscription));
}

void EventManager::RemoveByKey(std::type_index type, const ListenerKey& key, std::string_view id)
{
    BusState& state = State();
    auto known = state.m_DelegateLookup.find(key);
    if (known == state.m_DelegateLookup.end())
    {
        return;
    }
    std::shared_ptr<Subscription> subscription = known->second;
    if (subscription->m_Type != type)
    {
        return;
    }
    if (subscription->m_Id != id)
    {
        // Forgetting the listener here while its wrapper stays on the other channel would leave it
        // called for good and impossible to remove; refuse instead.
        Engine::Debug::LogError("[EventManager] RemoveListener<" + DemangledName(type.name()) +
                                "> refused: the listener is subscribed on channel \"" + subscription->m_Id +
                                "\", not on \"" + std::string(id) + "\"; it stays subscribed");
        return;
    }
    state.Detach(subscription);
    state.m_DelegateLookup.erase(known);
}

void EventManager::RemoveListener(const EventListenerHandle& handle)
{
    const std::shared_ptr<Subscription>& subscription = handle.m_Subscription;
    if (subscription == nullptr || !subscription->m_Subscribed)
    {
        return;
    }
    BusState& state = State();
    state.Detach(subscription);
    state.Forget(subscription);
}

void EventManager::Raise(const BaseEvent& e, std::string_view id, Engine::Object* target)
{
    BusState& state = State();
    if (state.m_IgnoreRaisedEvents)
    {
        return;
    }
    const std::type_info& type = typeid(e);
    try
    {
        BusState::TypeEntry* entry = state.EntryOf(type);
        if (entry == nullptr)
        {
            return;
        }
        if (id.empty())
        {
            BusState::Channel* channel = entry->Find(id);
            if (channel != nullptr)
            {
                const BusState::ListRef list = channel->m_List;
                BusState::Deliver(*list, e, target);
            }
            return;
        }
        BusState::Channel* named = nullptr;
        BusState::Channel* fallback = nullptr;
        entry->FindWithDefault(id, named, fallback);
        const std::uint64_t changes = state.m_Changes;
        if (named != nullptr)
        {
            const BusState::ListRef list = named->m_List;
            BusState::Deliver(*list, e, target);
        }
        if (state.m_Changes != changes)
        {
            // Looked up again: the listeners of the first channel may have changed "", or taken the
            // type's last listener away.
            entry = state.EntryOf(type);
            fallback = entry != nullptr ? entry->Find("") : nullptr;
        }
        if (fallback != nullptr)
        {
            const BusState::ListRef list = fallback->m_List;
            BusState::Deliver(*list, e, target);
        }
    }
    catch (const std::exception& failure)
    {
        Engine::Debug::LogError("[EventManager] Raise<" + DemangledName(type.name()) +
                                "> failed: " + DemangledName(typeid(failure).name()) + ": " + failure.what());
    }
    catch (...)
    {
        Engine::Debug::LogError("[EventManager] Raise<" + DemangledName(type.name()) +
                                "> failed: unknown exception");
    }
}

bool EventManager::IgnoreRaisedEvents()
{
    return State().m_IgnoreRaisedEvents;
}

void EventManager::IgnoreRaisedEvents(bool ignore)
{
    State().m_IgnoreRaisedEvents = ignore;
}

void EventManager::RegisterEventType(std::string_view fullName, std::type_index type)
{
    State().m_TypesByName.insert_or_assign(std::string(fullName), type);
}

std::type_index EventManager::FindEventType(std::string_view fullName)
{
    BusState& state = State();
    auto found = state.m_TypesByName.find(std::string(fullName));
    return found != state.m_TypesByName.end() ? found->second : std::type_index(typeid(void));
}

namespace
{
EventManager::ListenerKey NamedKey(const EventManager::INamedListener& object, std::type_index type,
                                   std::string_view methodName, const std::type_info& kind)
{
    EventManager::ListenerKey key;
    key.m_Object = &object;
    key.m_Kind = &kind;
    key.m_Name = std::string(type.name()) + "::" + std::string(methodName);
    return key;
}

std::string FullTypeName(std::string_view typeName, bool prefixNamespace)
{
    return prefixNamespace ? std::string(EventManager::EVENT_NAMESPACE) + std::string(typeName)
                           : std::string(typeName);
}
} // namespace

EventManager::EventListenerHandle
EventManager::AddListenerByType(std::type_index type, INamedListener& object, std::string_view methodName)
{
    if (type == typeid(void))
    {
        Engine::Debug::LogError("[EventManager] AddListenerByType: no record type for method " +
                                std::string(methodName));
        return {};
    }
    INamedListener::Handler handler = object.FindEventMethod(methodName, type);
    if (!handler)
    {
        Engine::Debug::LogError("[EventManager] AddListenerByType<" + DemangledName(type.name()) +
                                ">: the listener has no method " + std::string(methodName));
        return {};
    }
    return AddWrapper(type, NamedKey(object, type, methodName, typeid(INamedListener)), std::move(handler),
                      "");
}

EventManager::EventListenerHandle EventManager::AddListenerByName(std::string_view typeName,
                                                                  INamedListener& object,
                                                                  std::string_view methodName,
                                                                  bool prefixNamespace)
{
    const std::string fullName = FullTypeName(typeName, prefixNamespace);
    const std::type_index type = FindEventType(fullName);
    if (type == typeid(void))
    {
        Engine::Debug::LogError("[EventManager] AddListenerByName: unknown record type " + fullName);
        return {};
    }
    return AddListenerByType(type, object, methodName);
}

EventManager::EventListenerHandle
EventManager::RemoveListenerByType(std::type_index type, INamedListener& object, std::string_view methodName)
{
    RemoveByKey(type, NamedKey(object, type, methodName, typeid(INamedListener)), "");
    return {};
}

EventManager::EventListenerHandle EventManager::RemoveListenerByName(std::string_view typeName,
                                                                     INamedListener& object,
                                                                     std::string_view methodName,
                                                                     bool prefixNamespace)
{
    const std::type_index type = FindEventType(FullTypeName(typeName, prefixNamespace));
    if (type != typeid(void))
    {
        RemoveListenerByType(type, object, methodName);
    }
    return {};
}

void EventManager::EventListenerHandle::Remove() const
{
    EventManager::RemoveListener(*this);
}

bool EventManager::EventListenerHandle::IsSubscribed() const
{
    return m_Subscription != nullptr && m_Subscription->m_Subscribed;
}

std::type_index EventManager::EventListenerHandle::Type() const
{
    return m_Subscription != nullptr ? m_Subscription->m_Type : std::type_index(typeid(void));
}

const std::string& EventManager::EventListenerHandle::Id() const
{
    static const std::string none;
    return m_Subscription != nullptr ? m_Subscription->m_Id : none;
}
