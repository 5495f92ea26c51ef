/*
 * Drives Updater frame by frame and checks how often the components registered with it are ticked.
 * Each test puts counters on game objects, registers them, advances the runtime and compares the
 * ticks counted with the expected numbers. Registration changes are queued: an addition joins
 * before the next frame's walk, while a removal asked for between frames takes effect after it. An
 * immediate destroy, in contrast, lowers the count of entries at once. Entries are walked in the
 * order they were registered, so the order of the register calls matters.
 */
#include "core/Updateable.h"
#include "core/Updater.h"

#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"
#include "Engine/Runtime.h"
#include "Engine/Transform.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
class Counter final : public Updateable
{
public:
    void OnUpdate() override
    {
        // Counted before the action runs, so a tick whose action throws still counts.
        ++m_Ticks;
        if (m_Action)
        {
            m_Action();
        }
    }
    int m_Ticks = 0;
    std::function<void()> m_Action;
};

class UpdaterTest : public ::testing::Test
{
protected:
    Counter* Make(const std::string& name)
    {
        return Engine::GameObject::Create(name)->AddComponent<Counter>();
    }
    // Ticks of each counter in each of the next frames.
    std::vector<int> TicksPerFrame(Counter* counter, int frames)
    {
        std::vector<int> result;
        for (int i = 0; i < frames; ++i)
        {
            // Only the difference over one frame is kept, so ticks from earlier steps do not
            // matter: going from 1 to 3 gives 2. The counter is read after each frame and has to
            // outlive them all.
            const int before = counter->m_Ticks;
            m_Runtime.AdvanceFrames(1);
            result.push_back(counter->m_Ticks - before);
        }
        return result;
    }

    // Members are built in the order declared, so the runtime exists before Updater::Instance() is
    // called below.
    Engine::Runtime m_Runtime;
    Updater* m_Updater = Updater::Instance();
};

struct RegistrationCase
{
    const char* name;
    // Steps taken before the first counted frame: 'R' register, 'D' deregister, 'T' one frame.
    const char* steps;
    // Expected ticks; the length also sets how many frames are counted.
    std::vector<int> ticks;
};

TEST_F(UpdaterTest, RegistrationsAreQueuedToTheNextTick)
{
    // In "RTRTD" the second frame already ticks two entries; the queued removal lets the next
    // frame tick both (2) and then takes away one (1, 1). In "RTDR" the new entry joins before the
    // walk and the old one leaves after it, again 2, then 1. A repeat adds a second entry only
    // once the first has been ticked: "RR" gives 1, "RTR" gives 2.
    const RegistrationCase cases[] = {
        {"registered, first ticked in the next frame", "R", {1, 1, 1}},
        {"registered twice in one frame", "RR", {1, 1}},
        {"already ticked, registers again", "RTR", {2, 2}},
        {"registered again, then deregistered once", "RTRTD", {2, 1, 1}},
        {"deregisters and registers again in one frame", "RTDR", {2, 1, 1}},
        {"deregistered before its first tick is still ticked once", "RD", {1, 0}},
    };
    for (const RegistrationCase& c : cases)
    {
        Counter* counter = Make(c.name);
        for (const char* step = c.steps; *step != '\0'; ++step)
        {
            switch (*step)
            {
            case 'R':
                m_Updater->RegisterForUpdate(counter);
                break;
            case 'D':
                m_Updater->DeregisterForUpdate(counter);
                break;
            // Takes 'T' and any other character too, so a mistyped step passes as a frame.
            default:
                m_Runtime.AdvanceFrames(1);
                break;
            }
        }
        EXPECT_EQ(TicksPerFrame(counter, static_cast<int>(c.ticks.size())), c.ticks) << c.name;
        // Some cases end with entries still held, two of them for "RTR"; destroying the object
        // must drop them all for the count after the loop to be 0.
        Engine::DestroyImmediate(counter->GetGameObject());
        m_Runtime.AdvanceFrames(1);
    }
    EXPECT_EQ(m_Updater->GetActiveCount(), 0u);
}

TEST_F(UpdaterTest, ObjectRegisteredDuringATickWaitsForTheNext)
{
    Counter* late = Make("late");
    Counter* early = Make("early");
    early->m_Action = [&]
    {
        m_Updater->RegisterForUpdate(late);
        // Runs once only: registering `late` again after its first tick would add a second entry
        // and turn the last expected 1 into 2.
        early->m_Action = nullptr;
    };
    m_Updater->RegisterForUpdate(early);
    EXPECT_EQ(TicksPerFrame(late, 3), (std::vector<int>{0, 1, 1}));
}

TEST_F(UpdaterTest, InactiveObjectsAreSkippedAndStayRegistered)
{
    Counter* counter = Make("sleeper");
    m_Updater->RegisterForUpdate(counter);
    m_Runtime.AdvanceFrames(1);
    counter->GetGameObject()->SetActive(false);
    EXPECT_EQ(TicksPerFrame(counter, 2), (std::vector<int>{0, 0}));
    EXPECT_EQ(m_Updater->GetActiveCount(), 1u);
    counter->GetGameObject()->SetActive(true);
    EXPECT_EQ(TicksPerFrame(counter, 1), std::vector<int>{1});
}

// The walk reads whether each object's game object is active from the Updater's own bookkeeping: every
// way the engine changes that state must reach it, at once, even in the middle of a tick.
TEST_F(UpdaterTest, TickFollowsEveryChangeOfTheGameObjectsActivation)
{
    struct Case
    {
        const char* name;
        // Done to the counter (and a parent it may take) before the counted frames; a second step,
        // when given, after the first counted frame.
        std::function<void(Counter*, Engine::GameObject* parent, Counter* other)> first;
        // Called without a check, so each case must give one; an empty std::function would throw.
        std::function<void(Counter*, Engine::GameObject* parent, Counter* other)> then;
        std::vector<int> ticks;
    };
    const Case cases[] = {
        {"deactivated, then active again", [](Counter* c, auto*, auto*) { c->GetGameObject()->SetActive(false); },
         [](Counter* c, auto*, auto*) { c->GetGameObject()->SetActive(true); }, {0, 1}},
        {"its parent deactivated, then active again",
         [](Counter* c, Engine::GameObject* parent, auto*)
         {
             c->GetTransform()->SetParent(parent->GetTransform());
             parent->SetActive(false);
         },
         [](auto*, Engine::GameObject* parent, auto*) { parent->SetActive(true); }, {0, 1}},
        {"moved under an inactive parent, then out",
         [](Counter* c, Engine::GameObject* parent, auto*)
         {
             // The parent is already inactive here, so the counter's state changes through the
             // reparenting alone, with no SetActive call after it.
             parent->SetActive(false);
             c->GetTransform()->SetParent(parent->GetTransform());
         },
         [](Counter* c, auto*, auto*) { c->GetTransform()->SetParent(nullptr); }, {0, 1}},
        {"deactivated by an object ticked before it, in the same tick",
         [](Counter* c, auto*, Counter* other)
         { other->m_Action = [c] { c->GetGameObject()->SetActive(false); }; },
         [](Counter* c, auto*, Counter* other)
         {
             // Left in place, the action would deactivate the counter again in the next tick,
             // before its turn.
             other->m_Action = nullptr;
             c->GetGameObject()->SetActive(true);
         },
         {0, 1}},
        {"a disabled component on an active game object is still ticked",
         [](Counter* c, auto*, auto*) { c->SetEnabled(false); },
         [](Counter* c, auto*, auto*) { c->GetGameObject()->SetActive(false); }, {1, 0}},
    };
    for (const Case& c : cases)
    {
        Engine::GameObject* parent = Engine::GameObject::Create("parent");
        Counter* other = Make("other");
        Counter* counter = Make(c.name);
        // Registered ahead of the counter so that its action runs earlier in the same walk.
        m_Updater->RegisterForUpdate(other);
        m_Updater->RegisterForUpdate(counter);
        // Lets both queued registrations join, so that the change below meets entries already
        // being ticked.
        m_Runtime.AdvanceFrames(1);
        c.first(counter, parent, other);
        std::vector<int> ticks = TicksPerFrame(counter, 1);
        c.then(counter, parent, other);
        ticks.push_back(TicksPerFrame(counter, 1).front());
        EXPECT_EQ(ticks, c.ticks) << c.name;
        // Goes before the parent, because the counter may still be its child.
        Engine::DestroyImmediate(counter->GetGameObject());
        Engine::DestroyImmediate(other->GetGameObject());
        Engine::DestroyImmediate(parent);
        m_Runtime.AdvanceFrames(1);
    }
}

TEST_F(UpdaterTest, ObjectRegisteredWhileInactiveIsTickedOnceActive)
{
    Engine::GameObject* parent = Engine::GameObject::Create("parent");
    parent->SetActive(false);
    Counter* counter = Engine::GameObject::Create("sleeper", parent->GetTransform())->AddComponent<Counter>();
    m_Updater->RegisterForUpdate(counter);
    EXPECT_EQ(TicksPerFrame(counter, 1), std::vector<int>{0});
    parent->SetActive(true);
    EXPECT_EQ(TicksPerFrame(counter, 2), (std::vector<int>{1, 1}));
}

TEST_F(UpdaterTest, DestroyedObjectsAreDroppedWithoutBeingCalled)
{
    Counter* doomed = Make("doomed");
    Counter* other = Make("other");
    Counter* survivor = Make("survivor");
    // `doomed` has to run before `survivor` destroys it, or `other` would not be destroyed and the
    // last count would stay at 2.
    for (Counter* counter : {doomed, other, survivor})
    {
        m_Updater->RegisterForUpdate(counter);
    }
    m_Runtime.AdvanceFrames(1);

    // One destroyed at once by another object's tick, one at the end of this frame.
    doomed->m_Action = [&] { Engine::Destroy(other->GetGameObject()); };
    survivor->m_Action = [&] { Engine::DestroyImmediate(doomed->GetGameObject()); };
    m_Runtime.AdvanceFrames(1);
    // The action refers to `doomed`, which is gone by now, so it must not run again.
    survivor->m_Action = nullptr;
    EXPECT_EQ(m_Updater->GetActiveCount(), 2u) << "the immediate destroy deregistered at once";
    m_Runtime.AdvanceFrames(2);
    EXPECT_EQ(m_Updater->GetActiveCount(), 1u);
    // One tick in the first frame, one in the frame of the destroys and two after it.
    EXPECT_EQ(survivor->m_Ticks, 4);
}

TEST_F(UpdaterTest, FailingObjectIsLoggedEveryFrameAndOthersStillRun)
{
    Engine::LogCapture log;
    Counter* failing = Make("failing");
    Counter* after = Make("after");
    failing->m_Action = [] { throw std::runtime_error("tick failed"); };
    m_Updater->RegisterForUpdate(failing);
    // Registered behind the failing counter, so its ticks show that the walk goes on past the
    // exception.
    m_Updater->RegisterForUpdate(after);
    m_Runtime.AdvanceFrames(3);
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 3u);
    EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "tick failed"));
    EXPECT_EQ(after->m_Ticks, 3);
    EXPECT_EQ(failing->m_Ticks, 3) << "stays registered";
}
} // namespace
