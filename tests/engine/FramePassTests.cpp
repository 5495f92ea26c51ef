// The frame passes walk only active and enabled behaviours: what a hook that enables, disables,
// destroys or deactivates behaviours during a pass does to the rest of that pass and to the next
// frame, and weak references resolved through the object slots.

#include "EngineTestSupport.h"

#include "Engine/GameObject.h"
#include "Engine/WeakRef.h"

#include <gmock/gmock.h>

#include <functional>

using namespace EngineTests;
using ::testing::ElementsAre;

namespace
{
// Each test builds a few named recorders, runs frames and compares the journal they share, entry
// by entry and in order, with the hook calls expected. Most run a setup frame and clear the
// journal first, so that Awake, OnEnable and Start do not appear in the comparison. Scripted
// actions then change behaviours from inside a pass, where attach order decides whether the pass
// has already gone past the one changed. The tests on weak references and on a behaviour without
// Update leave the journal aside and read pointers and counters instead.
class FramePassTest : public EngineTest
{
protected:
    // A started recorder whose Update runs the action after noting itself.
    struct Scripted;
    Scripted* MakeScripted(const std::string& name, Engine::Transform* parent = nullptr);
};

// Both hooks call the base first, so the journal shows the hook before whatever its action causes:
// "A.Update", then "A.OnDisable".
struct FramePassTest::Scripted : public Recorder
{
    // An empty action leaves a plain recorder. Tests set, replace and clear it between frames, and
    // some actions clear it from within their own run to act only once.
    std::function<void()> m_OnUpdate;
    std::function<void()> m_OnStart;

protected:
    void Start() override
    {
        Recorder::Start();
        if (m_OnStart)
        {
            m_OnStart();
        }
    }
    void Update() override
    {
        Recorder::Update();
        if (m_OnUpdate)
        {
            m_OnUpdate();
        }
    }
};

// Awake and OnEnable have already run when the pointer comes back, so an action set on it
// afterwards is still in time for the first Start and Update.
FramePassTest::Scripted* FramePassTest::MakeScripted(const std::string& name, Engine::Transform* parent)
{
    return Engine::GameObject::Create(name, parent)->AddComponent<Scripted>();
}

// Has no hooks, so it leaves nothing in the journal. The weak reference tests need only a
// component type that is unrelated to Recorder.
class Plain : public Engine::Behaviour
{
};
} // namespace

TEST_F(FramePassTest, BehaviourToggledDuringItsOwnUpdateIsCalledOnceAndKeepsItsLateUpdate)
{
    Scripted* a = MakeScripted("A");
    MakeRecorder("B");
    // A leaves and rejoins the update pass at the very place the pass is standing on. One A.Update
    // shows that rejoining there does not get it called again.
    a->m_OnUpdate = [a]
    {
        a->SetEnabled(false);
        a->SetEnabled(true);
    };
    // The toggle already runs in this frame too; the frame is there to get both behaviours started
    // before the journal is cleared.
    Frame();
    m_Journal.clear();
    Frame();
    EXPECT_THAT(m_Journal, ElementsAre("A.Update", "A.OnDisable", "A.OnEnable", "B.Update", "A.LateUpdate",
                                       "B.LateUpdate"));

    m_Journal.clear();
    // Nothing enables A again this time, so it misses the LateUpdate of this frame and both passes
    // of the next.
    a->m_OnUpdate = [a] { a->SetEnabled(false); };
    Frame();
    EXPECT_THAT(m_Journal, ElementsAre("A.Update", "A.OnDisable", "B.Update", "B.LateUpdate"))
        << "disabled in its own Update: no LateUpdate that frame";
    m_Journal.clear();
    Frame();
    EXPECT_THAT(m_Journal, ElementsAre("B.Update", "B.LateUpdate"));
    // This writes A.OnEnable to the journal at once, and the clear below drops it, so the
    // comparison holds frame calls only.
    a->SetEnabled(true);
    m_Journal.clear();
    Frame();
    EXPECT_THAT(m_Journal, ElementsAre("A.Update", "A.OnDisable", "B.Update", "B.LateUpdate"))
        << "enabled again between frames, it updates in its place (and disables itself again)";
}

TEST_F(FramePassTest, BehavioursEnabledDuringUpdateJoinThePassesByTheirAttachOrder)
{
    Recorder* before = MakeRecorder("Before");
    Scripted* a = MakeScripted("A");
    Recorder* after = MakeRecorder("After");
    Frame(); // all three started
    // Both are disabled after they have started, so enabling them again owes them no Start and
    // only their place in the update passes is tested.
    before->SetEnabled(false);
    after->SetEnabled(false);
    a->m_OnUpdate = [&]
    {
        before->SetEnabled(true);
        after->SetEnabled(true);
        // Clearing the action destroys the closure that is running, captures included, so it has
        // to stay the last statement.
        a->m_OnUpdate = nullptr;
    };
    m_Journal.clear();
    Frame();
    EXPECT_THAT(m_Journal, ElementsAre("A.Update", "Before.OnEnable", "After.OnEnable", "After.Update",
                                       "Before.LateUpdate", "A.LateUpdate", "After.LateUpdate"))
        << "the update pass has gone past Before, not yet past After; LateUpdate takes both";
}

TEST_F(FramePassTest, BehaviourTakenOutAndPutBackBehindThePassIsNotUpdatedTwice)
{
    Recorder* first = MakeRecorder("First");
    Scripted* last = MakeScripted("Last");
    Frame();
    // First has had its Update by the time Last runs. Taking it out and putting it back returns it
    // to its place by attach order, behind the pass; were it added at the end instead, the journal
    // would show a second First.Update.
    last->m_OnUpdate = [&]
    {
        first->SetEnabled(false);
        first->SetEnabled(true);
        last->m_OnUpdate = nullptr;
    };
    m_Journal.clear();
    Frame();
    EXPECT_THAT(m_Journal, ElementsAre("First.Update", "Last.Update", "First.OnDisable", "First.OnEnable",
                                       "First.LateUpdate", "Last.LateUpdate"));
    // A second frame shows that First went back in exactly once and ahead of Last.
    m_Journal.clear();
    Frame();
    EXPECT_THAT(m_Journal, ElementsAre("First.Update", "Last.Update", "First.LateUpdate", "Last.LateUpdate"));
}

TEST_F(FramePassTest, BehaviourEnabledBeforeItsFirstFrameStartsOnceWhereverItIsEnabled)
{
    Scripted* a = MakeScripted("A");
    Recorder* pooled = MakeRecorder("Pooled");
    // Pooled has had Awake and OnEnable by now but no Start, the state of an object made in
    // advance and switched off before its first frame.
    pooled->GetGameObject()->SetActive(false);
    Frame(3);
    EXPECT_THAT(m_Journal, ElementsAre("A.Awake", "A.OnEnable", "Pooled.Awake", "Pooled.OnEnable",
                                       "Pooled.OnDisable", "A.Start", "A.Update", "A.LateUpdate", "A.Update",
                                       "A.LateUpdate", "A.Update", "A.LateUpdate"))
        << "an inactive behaviour is never started";

    // The start pass of this frame is already over when Pooled becomes active. It gets OnEnable at
    // once, but neither Update nor LateUpdate, since it has not started.
    a->m_OnUpdate = [&] { pooled->GetGameObject()->SetActive(true); };
    m_Journal.clear();
    Frame();
    EXPECT_THAT(m_Journal, ElementsAre("A.Update", "Pooled.OnEnable", "A.LateUpdate"))
        << "activated during the update pass, it waits for the next start pass";
    a->m_OnUpdate = nullptr;
    m_Journal.clear();
    Frame();
    EXPECT_THAT(m_Journal, ElementsAre("Pooled.Start", "A.Update", "Pooled.Update", "A.LateUpdate",
                                       "Pooled.LateUpdate"));
    // Switching off and on between frames writes OnDisable and OnEnable, which the clear drops.
    // That Pooled has started is remembered, so the next frame goes straight to its Update.
    pooled->GetGameObject()->SetActive(false);
    pooled->GetGameObject()->SetActive(true);
    m_Journal.clear();
    Frame();
    EXPECT_THAT(m_Journal, ElementsAre("A.Update", "Pooled.Update", "A.LateUpdate", "Pooled.LateUpdate"))
        << "Start runs once";
}

TEST_F(FramePassTest, BehaviourEnabledDuringTheStartPassStartsInItIfItComesLater)
{
    Recorder* early = MakeRecorder("Early");
    Scripted* a = MakeScripted("A");
    Recorder* late = MakeRecorder("Late");
    // Disabled before the first frame, so neither has started when A's Start enables them.
    early->SetEnabled(false);
    late->SetEnabled(false);
    a->m_OnStart = [&]
    {
        early->SetEnabled(true);
        late->SetEnabled(true);
    };
    m_Journal.clear();
    Frame();
    // Late is ahead of the start pass, so it starts and gets its updates in this frame. Early is
    // behind it: enabled, but without a Start it gets no update either.
    EXPECT_THAT(m_Journal, ElementsAre("A.Start", "Early.OnEnable", "Late.OnEnable", "Late.Start", "A.Update",
                                       "Late.Update", "A.LateUpdate", "Late.LateUpdate"));
    m_Journal.clear();
    Frame();
    // Early starts one frame late, yet it updates first, because its place comes from attach order
    // and not from when it started.
    EXPECT_THAT(m_Journal, ElementsAre("Early.Start", "Early.Update", "A.Update", "Late.Update",
                                       "Early.LateUpdate", "A.LateUpdate", "Late.LateUpdate"));
}

// A behaviour joins the update passes when it starts; what its own Start does decides its first update.
TEST_F(FramePassTest, WhatAStartDoesToItsFirstUpdate)
{
    struct Case
    {
        const char* name;
        // Takes the behaviour as an argument because each case runs on a new one.
        std::function<void(Scripted*)> start;
        std::vector<std::string> frame;
    };
    // The last three cases leave from inside Start in different ways, and A gets no update in any
    // of them. B's entries show that the pass carries on with the next behaviour.
    const Case cases[] = {
        {"nothing: updated in the frame it starts", [](Scripted*) {},
         {"A.Start", "B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}},
        {"disables itself", [](Scripted* a) { a->SetEnabled(false); },
         {"A.Start", "A.OnDisable", "B.Start", "B.Update", "B.LateUpdate"}},
        {"deactivates its game object", [](Scripted* a) { a->GetGameObject()->SetActive(false); },
         {"A.Start", "A.OnDisable", "B.Start", "B.Update", "B.LateUpdate"}},
        {"destroys its game object at once", [](Scripted* a) { Engine::DestroyImmediate(a->GetGameObject()); },
         {"A.Start", "A.OnDisable", "A.OnDestroy", "B.Start", "B.Update", "B.LateUpdate"}},
    };
    for (const Case& c : cases)
    {
        // A new runtime for each case keeps the A and B of the case before out of this journal.
        MakeRuntime();
        Scripted* a = MakeScripted("A");
        MakeRecorder("B");
        // Holding the case by reference works because the array outlives the frame that runs the
        // action.
        a->m_OnStart = [a, &c] { c.start(a); };
        m_Journal.clear();
        Frame();
        EXPECT_EQ(m_Journal, c.frame) << c.name;
    }
}

TEST_F(FramePassTest, BehavioursDestroyedMidFrameAreNotCalledAgain)
{
    Recorder* earlier = MakeRecorder("Earlier");
    Scripted* killer = MakeScripted("Killer");
    Recorder* later = MakeRecorder("Later");
    Recorder* deferred = MakeRecorder("Deferred");
    Frame();
    // Earlier has already updated, so it loses only its LateUpdate; Later loses both calls.
    // Deferred keeps both, and its OnDisable and OnDestroy come after the late updates.
    killer->m_OnUpdate = [&]
    {
        Engine::DestroyImmediate(earlier->GetGameObject());
        // Destroys only the component and leaves its game object; the other three calls take the
        // whole object.
        Engine::DestroyImmediate(later);
        Engine::Destroy(deferred->GetGameObject());
        Engine::DestroyImmediate(killer->GetGameObject());
    };
    m_Journal.clear();
    Frame();
    EXPECT_THAT(m_Journal, ElementsAre("Earlier.Update", "Killer.Update", "Earlier.OnDisable",
                                       "Earlier.OnDestroy", "Later.OnDisable", "Later.OnDestroy",
                                       "Killer.OnDisable", "Killer.OnDestroy", "Deferred.Update",
                                       "Deferred.LateUpdate", "Deferred.OnDisable", "Deferred.OnDestroy"))
        << "a deferred destroy lets the frame finish; an immediate one ends the calls at once";

    // Made after the four are gone, so an entry left over from any of them would show up next to
    // Fresh's own.
    MakeRecorder("Fresh");
    m_Journal.clear();
    Frame(2);
    EXPECT_THAT(m_Journal, ElementsAre("Fresh.Start", "Fresh.Update", "Fresh.LateUpdate", "Fresh.Update",
                                       "Fresh.LateUpdate"))
        << "nothing of the destroyed ones is left in the passes";
}

TEST_F(FramePassTest, ObjectDeactivatedByAnotherBehavioursUpdateLeavesThePasses)
{
    Recorder* earlier = MakeRecorder("Earlier");
    Scripted* a = MakeScripted("A");
    Recorder* later = MakeRecorder("Later");
    Frame();
    // The pass has gone past Earlier but not yet reached Later, so Earlier keeps the Update it has
    // had and Later gets none. Both miss LateUpdate.
    a->m_OnUpdate = [&]
    {
        earlier->GetGameObject()->SetActive(false);
        later->GetGameObject()->SetActive(false);
    };
    m_Journal.clear();
    Frame();
    EXPECT_THAT(m_Journal, ElementsAre("Earlier.Update", "A.Update", "Earlier.OnDisable", "Later.OnDisable",
                                       "A.LateUpdate"));

    // Only Later comes back; Earlier stays inactive and absent. No Start is due, since Later
    // started in the setup frame.
    a->m_OnUpdate = [&] { later->GetGameObject()->SetActive(true); };
    m_Journal.clear();
    Frame();
    EXPECT_THAT(m_Journal,
                ElementsAre("A.Update", "Later.OnEnable", "Later.Update", "A.LateUpdate", "Later.LateUpdate"))
        << "reactivated ahead of the pass, it is updated in the same frame";
}

TEST_F(FramePassTest, ParentDeactivationTakesTheWholeHierarchyOutOfThePasses)
{
    Engine::GameObject* parent = Engine::GameObject::Create("Parent");
    // Attached before the recorders under the parent, so A updates first and its action meets them
    // while the pass has yet to reach them.
    Scripted* a = MakeScripted("A");
    Recorder* child = MakeRecorder("Child", parent->GetTransform());
    MakeRecorder("Grandchild", child->GetTransform());
    Recorder* hidden = MakeRecorder("Hidden", parent->GetTransform());
    // Hidden is switched off by its own flag, which activating the parent later does not change.
    hidden->GetGameObject()->SetActive(false);
    Frame();
    a->m_OnUpdate = [&] { parent->SetActive(false); };
    m_Journal.clear();
    Frame();
    EXPECT_THAT(m_Journal,
                ElementsAre("A.Update", "Child.OnDisable", "Grandchild.OnDisable", "A.LateUpdate"));

    a->m_OnUpdate = nullptr;
    m_Journal.clear();
    Frame();
    EXPECT_THAT(m_Journal, ElementsAre("A.Update", "A.LateUpdate"));

    // The OnEnable calls land in the journal here and are cleared, so the frame below shows only
    // who is back in the passes.
    parent->SetActive(true);
    m_Journal.clear();
    Frame();
    EXPECT_THAT(m_Journal, ElementsAre("A.Update", "Child.Update", "Grandchild.Update", "A.LateUpdate",
                                       "Child.LateUpdate", "Grandchild.LateUpdate"))
        << "the hierarchy comes back in attach order; a child inactive itself stays out";

    Engine::DestroyImmediate(parent);
    m_Journal.clear();
    Frame();
    EXPECT_THAT(m_Journal, ElementsAre("A.Update", "A.LateUpdate"));
}

TEST_F(FramePassTest, WeakReferenceResolvedOnceStillReadsNullOnceItsObjectIsGone)
{
    Engine::GameObject* go = Engine::GameObject::Create("Target");
    Engine::WeakRef<Plain> ref = go->AddComponent<Plain>();
    Engine::WeakRef<Engine::GameObject> object = go;
    // The reference accepts a pointer to an unrelated type; the mismatch shows only when it is
    // resolved.
    Engine::WeakRef<Recorder> wrongType = go->GetComponent<Plain>();
    ASSERT_NE(ref.Get(), nullptr);
    ASSERT_EQ(object.Get(), go);
    EXPECT_EQ(wrongType.Get(), nullptr) << "an object of another type reads null";
    // Copied after ref was resolved, so the copy too has to notice the end of an object that was
    // already found once.
    const Engine::WeakRef<Plain> copy = ref;

    // The destroy is deferred, so go may still be used until the frame below has run.
    Engine::Destroy(go);
    EXPECT_EQ(ref.Get(), go->GetComponent<Plain>()) << "a deferred destroy keeps it until the frame ends";
    Frame();
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(copy.Get(), nullptr);
    EXPECT_EQ(object.Get(), nullptr);

    // The freed slots go to new objects; the old references still read null.
    std::vector<Engine::GameObject*> fresh;
    for (int i = 0; i < 8; ++i)
    {
        fresh.push_back(Engine::GameObject::Create("Fresh"));
        fresh.back()->AddComponent<Plain>();
    }
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(object.Get(), nullptr);

    Engine::WeakRef<Engine::GameObject> other = fresh.front();
    ASSERT_EQ(other.Get(), fresh.front());
    other = fresh.back();
    EXPECT_EQ(other.Get(), fresh.back()) << "a reassigned reference forgets the object it resolved before";
    other = nullptr;
    EXPECT_EQ(other.Get(), nullptr);
}

TEST_F(FramePassTest, WeakReferenceFromAnEndedRuntimeReadsNullInTheNextOne)
{
    Engine::WeakRef<Engine::GameObject> old = Engine::GameObject::Create("Old");
    // Resolves the reference once while its runtime is alive, so the later null cannot come from a
    // reference that never worked.
    ASSERT_NE(old.Get(), nullptr);
    MakeRuntime();
    std::vector<Engine::GameObject*> made;
    for (int i = 0; i < 4; ++i)
    {
        made.push_back(Engine::GameObject::Create("New"));
    }
    EXPECT_EQ(old.Get(), nullptr) << "the slot it remembers now holds an object of the new runtime";
}

namespace
{
// Overrides LateUpdate only; counts the calls.
class LateOnly : public Engine::Behaviour
{
public:
    int m_Late = 0;
    // Attaching the component already counts one, so a single disable and enable brings it to 2.
    int m_Enables = 0;

protected:
    void OnEnable() override { ++m_Enables; }
    void LateUpdate() override { ++m_Late; }
};
} // namespace

TEST_F(FramePassTest, BehaviourWithoutAnUpdateOfItsOwnKeepsItsOtherHooks)
{
    auto* late = Engine::GameObject::Create("Late")->AddComponent<LateOnly>();
    Frame(3);
    // Three frames give 3, the disabled frame adds nothing, and two more after enabling give 5.
    EXPECT_EQ(late->m_Late, 3);
    late->SetEnabled(false);
    Frame();
    late->SetEnabled(true);
    Frame(2);
    EXPECT_EQ(late->m_Late, 5) << "no Update of its own does not cost it its LateUpdate";
    EXPECT_EQ(late->m_Enables, 2);
    // Off and on with no frame in between still counts as another enable, and LateUpdate runs once
    // in the next frame.
    late->GetGameObject()->SetActive(false);
    late->GetGameObject()->SetActive(true);
    Frame();
    EXPECT_EQ(late->m_Late, 6);
    EXPECT_EQ(late->m_Enables, 3);
}
