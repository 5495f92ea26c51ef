// The hierarchy generation: what a walk of a hierarchy found may be kept while the count stays.

#include "EngineTestSupport.h"

#include "Engine/GameObject.h"
#include "Engine/HierarchyGeneration.h"
#include "Engine/SceneManager.h"

#include <functional>
#include <string>
#include <vector>

using namespace EngineTests;

namespace
{
// A small hierarchy, Root / (A / A1, B), with a recorder on each object, and a loose object outside.
struct SmallWorld
{
    // Builds the hierarchy that the tests walk before and after a change, to see whether the
    // hierarchy generation moves with what the walk finds. Building it makes children and attaches
    // components, which moves the count as well, so a test reads the count only after its world is
    // complete.
    SmallWorld()
    {
        root = Engine::GameObject::Create("Root");
        a = Engine::GameObject::Create("A", root->GetTransform());
        a1 = Engine::GameObject::Create("A1", a->GetTransform());
        b = Engine::GameObject::Create("B", root->GetTransform());
        loose = Engine::GameObject::Create("Loose");
        for (Engine::GameObject* go : {root, a, a1, b, loose})
            go->AddComponent<Recorder>();
    }

    // Every component under the root, each named by its object and type, in walk order.
    std::vector<std::string> Walk() const
    {
        // Inactive objects are included, so activation alone does not alter the list. Each object
        // starts with two entries, such as "A:T" and "A:R"; any component that is not a transform
        // is an "R". The loose object appears only once it is moved under the root.
        std::vector<std::string> found;
        for (const Engine::Component* component : root->GetComponentsInChildren<Engine::Component>(true))
            found.push_back(component->GetGameObject()->GetName() + ":" +
                            (dynamic_cast<const Engine::Transform*>(component) != nullptr ? "T" : "R"));
        return found;
    }

    // Plain pointers that own nothing. Some cases destroy a or a1, after which that pointer must
    // not be used; no case destroys root, which is all that Walk starts from.
    Engine::GameObject* root = nullptr;
    Engine::GameObject* a = nullptr;
    Engine::GameObject* a1 = nullptr;
    Engine::GameObject* b = nullptr;
    Engine::GameObject* loose = nullptr;
};

struct ChangeCase
{
    const char* name;
    std::function<void(SmallWorld&)> change;
    // Frames to run after the change (a deferred destroy lands at the end of the frame).
    int frames = 0;
};

class HierarchyGenerationTest : public EngineTest
{
};
} // namespace

TEST_F(HierarchyGenerationTest, EveryChangeOfWhatAWalkFindsMovesTheCount)
{
    // Each case has to alter the walk of the root in entries or in order. Moving A1 from A to B
    // keeps the same entries but puts B's ahead of A1's.
    const std::vector<ChangeCase> cases{
        {"a child made", [](SmallWorld& w) { Engine::GameObject::Create("A2", w.a->GetTransform()); }},
        {"a component attached", [](SmallWorld& w) { w.b->AddComponent<Recorder>(); }},
        {"a component destroyed now",
         [](SmallWorld& w) { Engine::DestroyImmediate(w.a1->GetComponent<Recorder>()); }},
        {"a component destroyed at the frame's end",
         [](SmallWorld& w) { Engine::Destroy(w.a1->GetComponent<Recorder>()); }, 1},
        {"a child destroyed now", [](SmallWorld& w) { Engine::DestroyImmediate(w.a1); }},
        {"a child destroyed at the frame's end", [](SmallWorld& w) { Engine::Destroy(w.a); }, 1},
        {"a child moved under another",
         [](SmallWorld& w) { w.a1->GetTransform()->SetParent(w.b->GetTransform()); }},
        {"a child moved out", [](SmallWorld& w) { w.a->GetTransform()->SetParent(nullptr); }},
        {"an object moved in",
         [](SmallWorld& w) { w.loose->GetTransform()->SetParent(w.a1->GetTransform()); }},
        {"siblings reordered", [](SmallWorld& w) { w.b->GetTransform()->SetAsFirstSibling(); }},
    };
    for (const ChangeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A world for each case, so no change builds on an earlier one. The worlds share a
        // runtime, but each walk sees only its own root.
        SmallWorld world;
        const std::vector<std::string> before = world.Walk();
        const std::uint64_t generation = Engine::HierarchyGeneration::Current();
        c.change(world);
        Frame(c.frames);
        // Guards the case itself: if the walk stayed the same, a moved count would prove nothing.
        ASSERT_NE(world.Walk(), before) << "the case must change what the walk finds";
        EXPECT_NE(Engine::HierarchyGeneration::Current(), generation);
    }
}

TEST_F(HierarchyGenerationTest, ActivationEnablingAndPosesLeaveTheCount)
{
    SmallWorld world;
    // Runs the first frame, with its Start calls, before the count is read.
    Frame();
    const std::uint64_t generation = Engine::HierarchyGeneration::Current();
    // None of these changes which components a walk finds or their order, so results kept from an
    // earlier walk still hold.
    world.a->SetActive(false);
    world.a->SetActive(true);
    world.b->GetComponent<Recorder>()->SetEnabled(false);
    world.b->GetTransform()->SetLocalPosition({1, 2, 3});
    Frame();
    EXPECT_EQ(Engine::HierarchyGeneration::Current(), generation);
}

TEST_F(HierarchyGenerationTest, ARootMovedToAnotherSceneMovesTheCount)
{
    SmallWorld world;
    const std::uint64_t generation = Engine::HierarchyGeneration::Current();
    // The loose object is outside the root's hierarchy, yet the count moves: there is one count
    // for all hierarchies, and it covers the scene a root belongs to.
    Engine::SceneManager::MoveGameObjectToScene(world.loose, Engine::SceneManager::CreateScene("Other"));
    EXPECT_NE(Engine::HierarchyGeneration::Current(), generation);
}

TEST_F(HierarchyGenerationTest, ANewRuntimeNeverRepeatsACount)
{
    SmallWorld world;
    const std::uint64_t generation = Engine::HierarchyGeneration::Current();
    MakeRuntime();
    // Repeats the same building steps in the new runtime. A count that began again with the
    // runtime would come back to the same number here, and something kept from the old runtime
    // would seem current.
    SmallWorld again;
    EXPECT_GT(Engine::HierarchyGeneration::Current(), generation);
}
