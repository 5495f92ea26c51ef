#include "core/EventManager.h"

#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/EventTypes.h"

#include "Engine/Behaviour.h"
#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"
#include "Engine/Runtime.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// Record types of these tests only, so that no subscription of another test can hear them.
struct Ping : EventManager::BaseEvent
{
    explicit Ping(int value = 0) : m_Value(value) {}
    int m_Value;
};
struct DerivedPing : Ping
{
};
struct Pong final : EventManager::BaseEvent
{
};

// A listener object that writes its name into a shared journal when called.
struct Recorder
{
    Recorder(std::string name, std::vector<std::string>& journal)
        : m_Name(std::move(name)), m_Journal(journal)
    {
    }

    void OnPing(const Ping&) { m_Journal.push_back(m_Name); }
    void OnPingWithTarget(const Ping&, Engine::Object*) { m_Journal.push_back(m_Name + "+target"); }

    std::string m_Name;
    std::vector<std::string>& m_Journal;
};

// Subscriptions made in a test, removed when it ends so that the static bus starts clean for the next.
class EventManagerTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        for (const EventManager::EventListenerHandle& handle : m_Handles)
        {
            handle.Remove();
        }
        EventManager::IgnoreRaisedEvents(false);
    }

    EventManager::EventListenerHandle Keep(EventManager::EventListenerHandle handle)
    {
        m_Handles.push_back(handle);
        return handle;
    }

    template <class T> EventManager::EventListenerHandle Note(std::string name, std::string_view id = "")
    {
        return Keep(EventManager::AddListener<T>(
            [this, name = std::move(name)](const T&) { m_Journal.push_back(name); }, id));
    }

    std::vector<std::string> m_Journal;
    std::vector<EventManager::EventListenerHandle> m_Handles;
    Engine::LogCapture m_Log;
};

struct ChannelCase
{
    const char* name;
    const char* raisedOn;
    std::vector<std::string> expected;
};

TEST_F(EventManagerTest, RaiseReachesItsChannelThenTheDefaultOne)
{
    Note<Ping>("s1-a", "S1");
    Note<Ping>("all-a");
    Note<Ping>("s2", "S2");
    Note<Ping>("s1-b", "S1");
    Note<Ping>("all-b");

    const ChannelCase cases[] = {
        {"named channel, then the default one", "S1", {"s1-a", "s1-b", "all-a", "all-b"}},
        {"default channel heard once", "", {"all-a", "all-b"}},
        {"channel without listeners", "S3", {"all-a", "all-b"}},
        {"other named channel", "S2", {"s2", "all-a", "all-b"}},
    };
    for (const ChannelCase& c : cases)
    {
        m_Journal.clear();
        EventManager::Raise(Ping(), c.raisedOn);
        EXPECT_EQ(m_Journal, c.expected) << c.name;
    }
    EXPECT_EQ(m_Log.CountErrors(), 0u);
}

TEST_F(EventManagerTest, RecordsMatchTheirExactTypeOnly)
{
    Note<Ping>("ping");
    Note<Pong>("pong");

    EventManager::Raise(DerivedPing());
    EXPECT_TRUE(m_Journal.empty()) << "a listener of a base type never hears a derived record";
    EventManager::Raise(Pong());
    EXPECT_EQ(m_Journal, std::vector<std::string>{"pong"});
}

TEST_F(EventManagerTest, FailingListenerEndsTheRaiseAndIsLogged)
{
    bool fail = true;
    Keep(EventManager::AddListener<Ping>(
        [&](const Ping&)
        {
            m_Journal.push_back("a");
            if (fail)
            {
                throw std::runtime_error("listener broke");
            }
        },
        "S1"));
    Note<Ping>("b", "S1");
    Note<Ping>("all");

    EXPECT_NO_THROW(EventManager::Raise(Ping(), "S1"));
    EXPECT_EQ(m_Journal, std::vector<std::string>{"a"}) << "neither B nor the default channel is called";
    EXPECT_EQ(m_Log.Count(Engine::LogType::Error), 1u);
    EXPECT_TRUE(m_Log.Contains(Engine::LogType::Error, "std::runtime_error: listener broke"));

    fail = false;
    m_Journal.clear();
    EventManager::Raise(Ping(), "S1");
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"a", "b", "all"})) << "subscriptions survive a failure";
}

TEST_F(EventManagerTest, ListenerIdentityIsObjectAndMethod)
{
    Recorder first("first", m_Journal);
    Recorder second("second", m_Journal);

    const auto handle = Keep(EventManager::AddListener(&first, &Recorder::OnPing));
    EXPECT_EQ(EventManager::AddListener(&first, &Recorder::OnPing), handle) << "same object and method";
    EXPECT_EQ(EventManager::AddListener(&first, &Recorder::OnPing, "S1"), handle)
        << "a second channel also answers the first handle";
    EXPECT_EQ(handle.Id(), "");
    Keep(EventManager::AddListener(&second, &Recorder::OnPing));
    Keep(EventManager::AddListener(&first, &Recorder::OnPingWithTarget));

    EventManager::Raise(Ping(), "S1");
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"first", "second", "first+target"}));

    m_Journal.clear();
    EventManager::RemoveListener(&first, &Recorder::OnPing);
    EventManager::Raise(Ping());
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"second", "first+target"}));
    EXPECT_FALSE(handle.IsSubscribed());
}

TEST_F(EventManagerTest, RemovingWithTheWrongChannelIsRefusedAndLeavesItRemovable)
{
    Recorder station("station", m_Journal);
    Keep(EventManager::AddListener(&station, &Recorder::OnPing, "S1"));

    EventManager::RemoveListener(&station, &Recorder::OnPing, "");
    EXPECT_TRUE(m_Log.Contains(Engine::LogType::Error, "refused"));
    EventManager::Raise(Ping(), "S1");
    EXPECT_EQ(m_Journal, std::vector<std::string>{"station"}) << "still subscribed after the refusal";

    m_Journal.clear();
    EventManager::RemoveListener(&station, &Recorder::OnPing, "S1");
    EventManager::Raise(Ping(), "S1");
    EXPECT_TRUE(m_Journal.empty()) << "removable with its own channel";
    EXPECT_EQ(EventManager::AddListener(&station, &Recorder::OnPing, "S2").Id(), "S2")
        << "forgotten, so a new subscription is made";
    EventManager::RemoveListener(&station, &Recorder::OnPing, "S2");
}

TEST_F(EventManagerTest, SubscriptionsChangedDuringARaise)
{
    EventManager::EventListenerHandle later;
    EventManager::EventListenerHandle added;
    EventManager::EventListenerHandle addedToDefault;
    Keep(EventManager::AddListener<Ping>(
        [&](const Ping&)
        {
            m_Journal.push_back("first");
            later.Remove();
            if (!added.IsValid())
            {
                added = Keep(EventManager::AddListener<Ping>(
                    [&](const Ping&) { m_Journal.push_back("added"); }, "S1"));
                addedToDefault = Keep(
                    EventManager::AddListener<Ping>([&](const Ping&) { m_Journal.push_back("default"); }));
            }
        },
        "S1"));
    later = Note<Ping>("later", "S1");

    EventManager::Raise(Ping(), "S1");
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"first", "default"}))
        << "the removed listener is not called, the one added to the same channel waits for the next raise, "
           "the default channel is read when its turn comes";

    m_Journal.clear();
    EventManager::Raise(Ping(), "S1");
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"first", "added", "default"}));
}

// A raise on a named channel finds the default channel before it delivers; a listener of the named
// channel that changes the type's channels must leave the default channel read as it is by then.
TEST_F(EventManagerTest, DefaultChannelChangedByANamedChannelListener)
{
    struct Case
    {
        const char* name;
        // What the listener on "S1" does on the first raise.
        std::function<void(std::vector<EventManager::EventListenerHandle>& defaults)> change;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"the default channel's listeners all removed",
         [](std::vector<EventManager::EventListenerHandle>& defaults)
         {
             for (const auto& handle : defaults)
                 handle.Remove();
         },
         {"s1"}},
        {"one of them removed",
         [](std::vector<EventManager::EventListenerHandle>& defaults) { defaults.front().Remove(); },
         {"s1", "all-b"}},
        {"many channels added, so the channel list moves",
         [this](std::vector<EventManager::EventListenerHandle>&)
         {
             for (int i = 2; i < 40; ++i)
                 Note<Ping>("unheard", "S" + std::to_string(i));
         },
         {"s1", "all-a", "all-b"}},
    };
    for (const Case& c : cases)
    {
        std::vector<EventManager::EventListenerHandle> defaults = {Note<Ping>("all-a"), Note<Ping>("all-b")};
        bool changed = false;
        const auto named = Keep(EventManager::AddListener<Ping>(
            [&](const Ping&)
            {
                m_Journal.push_back("s1");
                if (!changed)
                    c.change(defaults);
                changed = true;
            },
            "S1"));
        m_Journal.clear();
        EventManager::Raise(Ping(), "S1");
        EXPECT_EQ(m_Journal, c.expected) << c.name;
        for (const auto& handle : m_Handles)
            handle.Remove();
        m_Handles.clear();
    }
}

TEST_F(EventManagerTest, ListenerThatDestroysItsOwnerDoesNotDisturbTheRaise)
{
    struct Owner
    {
        explicit Owner(std::vector<std::string>& journal) : m_Journal(journal)
        {
            m_Handle = EventManager::AddListener(this, &Owner::OnPing);
        }
        ~Owner() { m_Handle.Remove(); }
        void OnPing(const Ping&)
        {
            m_Journal.push_back("owner");
            m_Self.reset(); // destroys this object and its subscription
        }
        std::vector<std::string>& m_Journal;
        EventManager::EventListenerHandle m_Handle;
        std::unique_ptr<Owner> m_Self;
    };
    auto* owner = new Owner(m_Journal);
    owner->m_Self.reset(owner);
    Note<Ping>("after");

    EventManager::Raise(Ping());
    EventManager::Raise(Ping());
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"owner", "after", "after"}));
}

TEST_F(EventManagerTest, NestedRaiseIsDeliveredBeforeTheOuterListenerReturns)
{
    Keep(EventManager::AddListener<Ping>(
        [&](const Ping&)
        {
            m_Journal.push_back("ping-start");
            EventManager::Raise(Pong());
            m_Journal.push_back("ping-end");
        }));
    Note<Pong>("pong");
    Note<Ping>("ping-second");

    EventManager::Raise(Ping());
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"ping-start", "pong", "ping-end", "ping-second"}));
}

TEST_F(EventManagerTest, IgnoredRecordsAreLostNotDeferred)
{
    Note<Ping>("ping");
    EventManager::IgnoreRaisedEvents(true);
    EventManager::Raise(Ping());
    EventManager::IgnoreRaisedEvents(false);
    EXPECT_TRUE(m_Journal.empty());
    EventManager::Raise(Ping());
    EXPECT_EQ(m_Journal, std::vector<std::string>{"ping"});
}

TEST_F(EventManagerTest, RemovingTheLastListenerLeavesNothingToDeliver)
{
    const auto only = Note<Ping>("only", "S1");
    only.Remove();
    only.Remove();
    EXPECT_FALSE(only.IsSubscribed());
    EventManager::Raise(Ping(), "S1");
    EventManager::RemoveListener(EventManager::EventListenerHandle());
    EXPECT_TRUE(m_Journal.empty());
    EXPECT_TRUE(m_Log.GetLines().empty()) << "nothing delivered and nothing reported";
}

// Raise remembers where each record type's listeners are; a type that gains its first listener or
// loses its last must be found as it is now, and a type's freed place, taken over by another type,
// must never be delivered to.
TEST_F(EventManagerTest, ATypeIsHeardAsItsListenersAreNowWhateverWasRaisedBefore)
{
    EventManager::Raise(Ping(), "S1"); // no listener of Ping yet
    const auto first = Note<Ping>("first", "S1");
    EventManager::Raise(Ping(), "S1");
    EXPECT_EQ(m_Journal, std::vector<std::string>{"first"}) << "a type's first listener";

    first.Remove(); // Ping has no listener left: its place is freed (a sanitizer build sees a read of it)
    m_Journal.clear();
    EventManager::Raise(Ping(), "S1");
    const auto pong = Note<Pong>("pong"); // a new type, which may take the freed place
    EventManager::Raise(Ping(), "S1");
    EXPECT_TRUE(m_Journal.empty()) << "a type whose last listener went";

    Note<Ping>("second");
    EventManager::Raise(Ping(), "S1");
    EventManager::Raise(Pong());
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"second", "pong"})) << "each type hears only its own";
}

TEST_F(EventManagerTest, TargetObjectIsPassedThrough)
{
    Recorder recorder("r", m_Journal);
    Keep(EventManager::AddListener(&recorder, &Recorder::OnPingWithTarget));
    Engine::Object* seen = reinterpret_cast<Engine::Object*>(1);
    Keep(EventManager::AddListener<Ping>(
        [&](const Ping& e, Engine::Object* target)
        {
            seen = target;
            m_Journal.push_back(std::to_string(e.m_Value));
        }));
    EventManager::Raise(Ping(7));
    EXPECT_EQ(seen, nullptr);
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"r+target", "7"}));
}

// A listener object offering handlers by method name.
class NamedListener final : public EventManager::INamedListener
{
public:
    Handler FindEventMethod(std::string_view methodName, std::type_index recordType) override
    {
        if (methodName == "OnCurrencyUpdated" && recordType == typeid(GameEvents::CurrencyUpdated))
        {
            return [this](const EventManager::BaseEvent& e, Engine::Object*)
            { m_Values.push_back(static_cast<const GameEvents::CurrencyUpdated&>(e).m_Value); };
        }
        return {};
    }
    std::vector<double> m_Values;
};

TEST_F(EventManagerTest, ByNameFormsFindTheRecordTypeAndTheMethod)
{
    GameEvents::RegisterEventTypes();
    EXPECT_EQ(EventManager::FindEventType("GameEvents.CurrencyUpdated"), typeid(GameEvents::CurrencyUpdated));
    EXPECT_EQ(EventManager::FindEventType("CurrencyUpdated"), typeid(void));

    NamedListener listener;
    const auto handle =
        Keep(EventManager::AddListenerByName("CurrencyUpdated", listener, "OnCurrencyUpdated", true));
    ASSERT_TRUE(handle.IsSubscribed());
    EXPECT_EQ(
        EventManager::AddListenerByType(typeid(GameEvents::CurrencyUpdated), listener, "OnCurrencyUpdated"),
        handle);
    EventManager::Raise(GameEvents::CurrencyUpdated(12.0));

    EXPECT_FALSE(EventManager::AddListenerByName("GameEvents.CurrencyUpdated", listener, "OnMissing", false)
                     .IsValid());
    EXPECT_FALSE(
        EventManager::AddListenerByName("NoSuchRecord", listener, "OnCurrencyUpdated", true).IsValid());
    EXPECT_EQ(m_Log.Count(Engine::LogType::Error), 2u);

    EXPECT_FALSE(
        EventManager::RemoveListenerByName("CurrencyUpdated", listener, "OnCurrencyUpdated", true).IsValid());
    EventManager::Raise(GameEvents::CurrencyUpdated(13.0));
    EXPECT_EQ(listener.m_Values, std::vector<double>{12.0});
    EXPECT_FALSE(handle.IsSubscribed());
}

// A component that subscribes a member function and is destroyed without removing it.
class ForgetfulListener final : public Engine::Behaviour
{
public:
    void OnPing(const Ping&) { ++s_Calls; }
    static inline int s_Calls = 0;
};

TEST(EventManagerEngineOwnerTest, ADestroyedEngineObjectIsNotCalled)
{
    Engine::Runtime runtime;
    auto* listener = Engine::GameObject::Create("Forgetful")->AddComponent<ForgetfulListener>();
    ForgetfulListener::s_Calls = 0;
    const auto handle = EventManager::AddListener(listener, &ForgetfulListener::OnPing);
    EventManager::Raise(Ping());
    Engine::Destroy(listener->GetGameObject());
    runtime.AdvanceFrames(1); // its memory is gone now
    EventManager::Raise(Ping());
    EXPECT_EQ(ForgetfulListener::s_Calls, 1);

    // The allocator tends to hand the freed memory to the next object of the same kind: it is a
    // listener of its own all the same, not the forgotten one.
    auto* successor = Engine::GameObject::Create("Forgetful")->AddComponent<ForgetfulListener>();
    const auto successorHandle = EventManager::AddListener(successor, &ForgetfulListener::OnPing);
    EXPECT_NE(successorHandle, handle);
    EventManager::Raise(Ping());
    EXPECT_EQ(ForgetfulListener::s_Calls, 2);
    successorHandle.Remove();
    handle.Remove();
}

// Runs EventManager::WaitForEvent on a behaviour and records when it ends.
class Waiter final : public Engine::Behaviour
{
public:
    Engine::Coroutine Wait(std::function<bool()> endTest,
                           std::function<bool(const Ping&, Engine::Object*)> recordTest)
    {
        co_await EventManager::WaitForEvent<Ping>(std::move(endTest), std::move(recordTest));
        m_Done = true;
    }
    bool m_Done = false;
};

TEST(EventManagerWaitTest, RoutineEndsOnAMatchingRecordOrItsEndTest)
{
    Engine::Runtime runtime;
    auto* waiter = Engine::GameObject::Create("Waiter")->AddComponent<Waiter>();
    int tested = 0;
    waiter->StartCoroutine(waiter->Wait({},
                                        [&](const Ping& e, Engine::Object*)
                                        {
                                            ++tested;
                                            return e.m_Value == 2;
                                        }));
    runtime.AdvanceFrames(2);
    EventManager::Raise(Ping(1));
    runtime.AdvanceFrames(2);
    EXPECT_FALSE(waiter->m_Done) << "a record that fails the test keeps it waiting";
    EventManager::Raise(Ping(2));
    runtime.AdvanceFrames(2); // the wait ends at its next step, its caller resumes after it
    EXPECT_TRUE(waiter->m_Done);
    EventManager::Raise(Ping(2));
    EXPECT_EQ(tested, 2) << "its listener is gone once it ends";

    bool stop = false;
    auto* second = Engine::GameObject::Create("Second")->AddComponent<Waiter>();
    second->StartCoroutine(second->Wait([&] { return stop; }, {}));
    runtime.AdvanceFrames(3);
    EXPECT_FALSE(second->m_Done);
    stop = true;
    runtime.AdvanceFrames(2);
    EXPECT_TRUE(second->m_Done);
}

TEST(EventManagerWaitTest, StoppedRoutineLeavesNoListener)
{
    Engine::Runtime runtime;
    auto* waiter = Engine::GameObject::Create("Waiter")->AddComponent<Waiter>();
    int tested = 0;
    waiter->StartCoroutine(waiter->Wait({}, [&](const Ping&, Engine::Object*) { return ++tested > 100; }));
    runtime.AdvanceFrames(1);
    waiter->StopAllCoroutines();
    EventManager::Raise(Ping());
    EXPECT_EQ(tested, 0);
    EXPECT_FALSE(waiter->m_Done);
}
} // namespace
