// Destroy semantics: deferred and immediate, during a frame, hierarchies, and references to
// destroyed objects.

#include "EngineTestSupport.h"

#include "Engine/GameObject.h"
#include "Engine/SceneManager.h"
#include "Engine/WeakRef.h"

#include <gmock/gmock.h>

using namespace EngineTests;
using ::testing::ElementsAre;

namespace
{
class DestroyTest : public EngineTest
{
};

// Destroys a target in its Update, deferred or at once.
class Killer : public Recorder
{
public:
    Engine::GameObject* m_Target = nullptr;
    bool m_Immediate = false;

protected:
    void Update() override
    {
        // Keeps the "Killer.Update" line in the journal, which the override would otherwise lose.
        Recorder::Update();
        if (m_Target != nullptr)
        {
            m_Immediate ? Engine::DestroyImmediate(m_Target) : Engine::Destroy(m_Target);
            // Read through the raw pointer straight after the call. This works for the immediate
            // case too, because a destroyed object's memory stays readable until the frame ends.
            m_Seen = m_Target->IsDestroyed();
            // Makes the kill happen once, and keeps later frames from touching a pointer whose
            // memory has been released.
            m_Target = nullptr;
        }
    }

public:
    bool m_Seen = false;
};

// Holds a weak reference to another behaviour; the header only needs a forward declaration.
class Watched;
// Defined while Watched is still incomplete, so that this compiles is itself part of the test.
struct Watcher
{
    Engine::WeakRef<Watched> m_Ref;
};
class Watched : public Engine::Behaviour
{
};
} // namespace

// The victim is destroyed before its first frame and still gets a whole one: Start, Update and
// LateUpdate run, and only then OnDisable and OnDestroy. Until that point both the pointer and the
// id lookup find it.
TEST_F(DestroyTest, DeferredDestroyKeepsTheObjectUntilTheEndOfTheFrame)
{
    Recorder* victim = MakeRecorder("Victim");
    const Engine::InstanceID id = victim->GetGameObject()->GetInstanceID();
    Engine::Destroy(victim->GetGameObject());
    EXPECT_FALSE(victim->IsDestroyed());
    EXPECT_EQ(Engine::Object::FindObjectFromInstanceID(id), victim->GetGameObject());
    // Drops the Awake and OnEnable lines written at creation, so the list below holds the frame's
    // calls alone.
    m_Journal.clear();
    Frame();
    EXPECT_THAT(m_Journal, ElementsAre("Victim.Start", "Victim.Update", "Victim.LateUpdate",
                                       "Victim.OnDisable", "Victim.OnDestroy"));
    EXPECT_EQ(Engine::Object::FindObjectFromInstanceID(id), nullptr);
}

TEST_F(DestroyTest, DestroyDuringAFrame)
{
    struct Case
    {
        const char* Name;
        bool Immediate;
        bool VictimUpdatesThatFrame;
    };
    const Case cases[] = {
        {"deferred: the victim still ticks this frame", false, true},
        {"immediate: the victim is gone at once", true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // A new Runtime for each case, so the Killer of the case before can't tick in this one.
        // Ending the old Runtime writes its objects' last hooks to the journal, hence the clear
        // that follows.
        MakeRuntime();
        m_Journal.clear();
        // Made before the victim on purpose: the immediate case expects no "Victim.Update" at all,
        // which holds only if the Killer updates first.
        Recorder* killerBase = Engine::GameObject::Create("Killer")->AddComponent<Killer>();
        auto* killer = static_cast<Killer*>(killerBase);
        Recorder* victim = MakeRecorder("Victim");
        killer->m_Target = victim->GetGameObject();
        killer->m_Immediate = c.Immediate;
        Engine::WeakRef<Recorder> ref = victim;
        m_Journal.clear();
        Frame();
        EXPECT_EQ(killer->m_Seen, c.Immediate) << "IsDestroyed right after the call";
        const bool victimUpdated =
            std::find(m_Journal.begin(), m_Journal.end(), "Victim.Update") != m_Journal.end();
        EXPECT_EQ(victimUpdated, c.VictimUpdatesThatFrame);
        // Exactly one in both cases: a deferred destroy has also run by the end of the frame.
        EXPECT_EQ(std::count(m_Journal.begin(), m_Journal.end(), "Victim.OnDestroy"), 1);
        EXPECT_EQ(ref.Get(), nullptr);
        // The journal is not cleared before this second frame, so the count below covers both:
        // still 1 for deferred, still 0 for immediate.
        Frame();
        EXPECT_EQ(std::count(m_Journal.begin(), m_Journal.end(), "Victim.Update"),
                  c.VictimUpdatesThatFrame ? 1 : 0)
            << "never ticked after its destruction";
    }
}

// The hooks run in two passes over the tree, each from parent to child: OnDisable for all three,
// then OnDestroy for all three. Weak references to objects, transforms and components below the
// parent turn null at once.
TEST_F(DestroyTest, DestroyingAParentTakesChildrenAndComponentsAlong)
{
    Recorder* parent = MakeRecorder("Parent");
    Recorder* child = MakeRecorder("Child", parent->GetTransform());
    Recorder* grandchild = MakeRecorder("Grandchild", child->GetTransform());
    Engine::WeakRef<Engine::GameObject> childObject = child->GetGameObject();
    Engine::WeakRef<Engine::Transform> childTransform = child->GetTransform();
    Engine::WeakRef<Recorder> grandchildRef = grandchild;
    m_Journal.clear();

    Engine::DestroyImmediate(parent->GetGameObject());
    EXPECT_THAT(m_Journal, ElementsAre("Parent.OnDisable", "Child.OnDisable", "Grandchild.OnDisable",
                                       "Parent.OnDestroy", "Child.OnDestroy", "Grandchild.OnDestroy"));
    EXPECT_EQ(childObject.Get(), nullptr);
    EXPECT_EQ(childTransform.Get(), nullptr);
    EXPECT_EQ(grandchildRef.Get(), nullptr);
    EXPECT_TRUE(child->IsDestroyed()) << "memory stays readable until the frame ends";
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().GetRootCount(), 0);
    // Ends the frame, after which the raw pointers above must not be read.
    Frame();
}

TEST_F(DestroyTest, DestroyingOneComponentLeavesTheObject)
{
    Engine::GameObject* go = Engine::GameObject::Create("Holder");
    auto* first = go->AddComponent<Recorder>();
    auto* second = go->AddComponent<Recorder>();
    // The first of two components of one type is destroyed, so GetComponent shows the change by
    // moving on to the second.
    Engine::Destroy(first);
    EXPECT_EQ(go->GetComponent<Recorder>(), first) << "still there until the frame ends";
    Frame();
    EXPECT_EQ(go->GetComponent<Recorder>(), second);
    EXPECT_FALSE(go->IsDestroyed());
    EXPECT_EQ(go->GetAllComponents().size(), 2u) << "the Transform and the second recorder";

    Engine::LogCapture log;
    // A Transform can't be destroyed apart from its object: the call logs an error and leaves it
    // in place.
    Engine::DestroyImmediate(go->GetTransform());
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Transform"));
    EXPECT_FALSE(go->GetTransform()->IsDestroyed());
}

// A component added to an inactive object never wakes. The journal is not cleared in this test, so
// its being empty shows that Awake and OnDisable didn't run either.
TEST_F(DestroyTest, OnDestroyRunsOnlyForBehavioursThatWoke)
{
    Engine::GameObject* asleep = Engine::GameObject::Create("Asleep");
    asleep->SetActive(false);
    asleep->AddComponent<Recorder>();
    Engine::DestroyImmediate(asleep);
    EXPECT_TRUE(m_Journal.empty());
}

TEST_F(DestroyTest, WeakReferencesAndIdLookupsNeverDangle)
{
    Engine::GameObject* go = Engine::GameObject::Create("Target");
    Watcher watcher;
    watcher.m_Ref = go->AddComponent<Watched>();
    Engine::WeakRef<Engine::GameObject> object = go;
    const Engine::InstanceID id = go->GetInstanceID();
    ASSERT_NE(watcher.m_Ref.Get(), nullptr);

    Engine::DestroyImmediate(go);
    // The checks after this frame matter most: the weak references and the id must answer null
    // without reading the released memory.
    Frame(); // memory released
    EXPECT_EQ(watcher.m_Ref.Get(), nullptr);
    EXPECT_FALSE(static_cast<bool>(object));
    EXPECT_EQ(Engine::Object::FindObjectFromInstanceID(id), nullptr);
    EXPECT_EQ(Engine::Object::FindObjectFromInstanceID(Engine::InstanceID{987654321}), nullptr);

    Engine::GameObject* next = Engine::GameObject::Create("Next");
    EXPECT_NE(next->GetInstanceID(), id) << "ids are never reused";
    // The old reference must not come to life again through an object made later, even one that
    // might reuse the same memory.
    EXPECT_EQ(object.Get(), nullptr);
}

// Being kept across scene loads doesn't outlast the Runtime. Here each object gets OnDisable and
// OnDestroy before the next one's turn, unlike the two passes within one hierarchy.
TEST_F(DestroyTest, RuntimeEndDestroysEverythingWithHooks)
{
    MakeRecorder("A");
    Engine::GameObject* kept = MakeRecorder("Kept")->GetGameObject();
    Engine::DontDestroyOnLoad(kept);
    m_Journal.clear();
    // TearDown resets the pointer again, which does nothing once it is null.
    m_Runtime.reset();
    EXPECT_THAT(m_Journal, ElementsAre("A.OnDisable", "A.OnDestroy", "Kept.OnDisable", "Kept.OnDestroy"));
}
