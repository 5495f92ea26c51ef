// Transforms, hierarchy order and component lookups.

#include "EngineTestSupport.h"

#include "Engine/GameObject.h"
#include "Engine/Mathf.h"
#include "Engine/SceneManager.h"

#include <gmock/gmock.h>

#include <functional>
#include <utility>
#include <vector>

using namespace EngineTests;
using ::testing::ElementsAre;

namespace
{
// Builds small trees by hand and checks what transforms and component searches answer about them.
// Poses are checked first against worked numbers and at the end against a composition of the local
// poses made from scratch, read again after each change. Search results are compared with casts of
// the live components, and sibling order by name. The component types below have no hooks, so only
// their place in the class tree matters.
class HierarchyTest : public EngineTest
{
};

// With Derived below it, shows that a search by base class finds derived components.
class Base : public Engine::Behaviour
{
};
class Derived : public Base
{
};
// Shares only Behaviour with Base and Derived, so a search for either must pass it by.
class Other : public Engine::Behaviour
{
};

// Keeps the order of the input, so that a comparison of names also checks sibling order.
std::vector<std::string> Names(const std::vector<Engine::Transform*>& transforms)
{
    std::vector<std::string> names;
    for (Engine::Transform* t : transforms)
    {
        names.push_back(t->GetGameObject()->GetName());
    }
    return names;
}

// The tolerance takes up the rounding that rotations bring in, as a 90 degree turn does not come
// out exact in floats.
void ExpectNear(Engine::Vector3 actual, Engine::Vector3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}
} // namespace

TEST_F(HierarchyTest, WorldPoseComposesThroughParents)
{
    Engine::Transform* parent = Engine::GameObject::Create("Parent")->GetTransform();
    parent->SetPosition({10, 0, 0});
    parent->SetRotation(Engine::Quaternion::Euler(0, 90, 0));
    parent->SetLocalScale({2, 2, 2});
    Engine::Transform* child = Engine::GameObject::Create("Child", parent)->GetTransform();
    child->SetLocalPosition({0, 0, 1});
    // The local point (0, 0, 1) is scaled to (0, 0, 2), turned 90 degrees about y to (2, 0, 0),
    // and moved by the parent's 10 to (12, 0, 0).
    ExpectNear(child->GetPosition(), {12, 0, 0});
    ExpectNear(child->GetLossyScale(), {2, 2, 2});
    ExpectNear(child->GetForward(), {1, 0, 0});

    child->SetPosition({10, 5, 0});
    // The world offset from the parent is (0, 5, 0). The turn about y leaves it alone and the
    // scale of 2 halves it to 2.5.
    ExpectNear(child->GetLocalPosition(), {0, 2.5f, 0});
    ExpectNear(parent->InverseTransformPoint(child->GetPosition()), child->GetLocalPosition());
}

TEST_F(HierarchyTest, ReparentingKeepsTheWorldPoseOnRequest)
{
    Engine::Transform* a = Engine::GameObject::Create("A")->GetTransform();
    a->SetPosition({5, 0, 0});
    a->SetRotation(Engine::Quaternion::Euler(0, 0, 45));
    Engine::Transform* b = Engine::GameObject::Create("B")->GetTransform();
    b->SetPosition({1, 2, 3});

    // By default the world pose is kept, so the local pose is worked out anew under the moved and
    // turned parent.
    b->SetParent(a);
    ExpectNear(b->GetPosition(), {1, 2, 3});
    // With false the local pose stays as it is. A root has no parent to apply, so its world
    // position becomes that local position.
    b->SetParent(nullptr, false);
    ExpectNear(b->GetPosition(), b->GetLocalPosition());
    EXPECT_EQ(b->GetParent(), nullptr);
    // Both count as roots of the scene again, so taking b out of a has put it back among them.
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().GetRootCount(), 2);
}

TEST_F(HierarchyTest, SiblingOrderAndCyclesRefused)
{
    Engine::Transform* root = Engine::GameObject::Create("Root")->GetTransform();
    Engine::Transform* a = Engine::GameObject::Create("A", root)->GetTransform();
    Engine::GameObject::Create("B", root);
    Engine::Transform* c = Engine::GameObject::Create("C", root)->GetTransform();
    c->SetAsFirstSibling();
    a->SetSiblingIndex(2);
    // A, B, C becomes C, A, B when C goes first, and then C, B, A when A moves to index 2. The
    // index is the place after the move.
    EXPECT_THAT(Names(root->GetChildren()), ElementsAre("C", "B", "A"));
    EXPECT_EQ(a->GetSiblingIndex(), 2);
    EXPECT_EQ(root->Find("B"), root->GetChild(1));
    // An index past the last child gives null.
    EXPECT_EQ(root->GetChild(3), nullptr);

    // The capture has to exist before the refused move, whose only report is an error in the log.
    Engine::LogCapture log;
    root->SetParent(c);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "descendant"));
    EXPECT_EQ(root->GetParent(), nullptr) << "a transform cannot move under its own child";
    Engine::GameObject::Create("Deep", c);
    // The refusal leaves the tree intact: a path with a slash still leads from the root through C
    // to its child.
    EXPECT_NE(root->Find("C/Deep"), nullptr);
}

TEST_F(HierarchyTest, ComponentLookupsMatchBaseClassesAndHonourInactivity)
{
    Engine::GameObject* root = Engine::GameObject::Create("Root");
    Engine::GameObject* hidden = Engine::GameObject::Create("Hidden", root->GetTransform());
    auto* derived = hidden->AddComponent<Derived>();
    // Only the object is inactive; its component stays attached. Asking the object directly still
    // finds it, while searches from outside need to include inactive ones.
    hidden->SetActive(false);
    auto* other = root->AddComponent<Other>();

    EXPECT_EQ(hidden->GetComponent<Base>(), derived) << "a base class finds the derived component";
    EXPECT_EQ(hidden->GetComponent<Other>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Base>(), nullptr) << "inactive children are skipped";
    EXPECT_EQ(root->GetComponentInChildren<Base>(true), derived);
    // Starts from a component on the inactive object and climbs to the root.
    EXPECT_EQ(derived->GetComponentInParent<Other>(true), other);
    EXPECT_EQ(root->GetComponentInChildren<Other>(), other) << "the object itself counts";

    EXPECT_EQ(Engine::FindObjectOfType<Base>(), nullptr);
    EXPECT_EQ(Engine::FindObjectOfType<Base>(true), derived);
    // Without the flag only Other on the root counts; with it, Derived on the hidden object makes
    // two.
    EXPECT_EQ(Engine::FindObjectsOfType<Engine::Behaviour>().size(), 1u);
    EXPECT_EQ(Engine::FindObjectsOfType<Engine::Behaviour>(true).size(), 2u);
    EXPECT_EQ(Engine::GameObject::Find("Hidden"), nullptr);
    EXPECT_EQ(Engine::GameObject::Find("Root"), root);
}

// Each search below or above an object finds, in hierarchy and component order, the live components
// that are of the type asked for, whatever was asked before about the same components: every answer
// equals a cast of each component.
TEST_F(HierarchyTest, SearchesAnswerForTheTypeAskedWhateverWasAskedBefore)
{
    Engine::GameObject* root = Engine::GameObject::Create("Root");
    Engine::GameObject* a = Engine::GameObject::Create("A", root->GetTransform());
    Engine::GameObject* b = Engine::GameObject::Create("B", a->GetTransform());
    root->AddComponent<Other>();
    a->AddComponent<Derived>();
    a->AddComponent<Base>();
    b->AddComponent<Other>();
    // Sits ahead of the other Derived on the same object, so a search that still answered with a
    // destroyed component would return this one first.
    auto* gone = b->AddComponent<Derived>();
    b->AddComponent<Derived>();
    Engine::DestroyImmediate(gone);

    // What a cast of each live component of the tree answers.
    const auto expected = [&](const std::function<bool(Engine::Component*)>& is)
    {
        std::vector<Engine::Component*> found;
        // The tree is a single chain, so going through root, a, b in turn is already hierarchy
        // order.
        for (Engine::GameObject* go : {root, a, b})
            for (Engine::Component* component : go->GetAllComponents())
                if (is(component))
                    found.push_back(component);
        return found;
    };
    // Turns a list of any component type into base pointers, so that it can be compared with the
    // expected lists.
    const auto asComponents = [](const auto& list)
    { return std::vector<Engine::Component*>(list.begin(), list.end()); };
    const std::vector<Engine::Component*> bases =
        expected([](Engine::Component* c) { return dynamic_cast<Base*>(c) != nullptr; });
    const std::vector<Engine::Component*> deriveds =
        expected([](Engine::Component* c) { return dynamic_cast<Derived*>(c) != nullptr; });
    const std::vector<Engine::Component*> others =
        expected([](Engine::Component* c) { return dynamic_cast<Other*>(c) != nullptr; });
    const std::vector<Engine::Component*> behaviours =
        expected([](Engine::Component* c) { return dynamic_cast<Engine::Behaviour*>(c) != nullptr; });
    // Fixes the expected lists themselves: the bases are a's Derived, a's Base and b's Derived,
    // and without the middle one there are two deriveds.
    ASSERT_EQ(bases.size(), 3u);
    ASSERT_EQ(deriveds.size(), 2u);
    // In the second round the same components have already been asked about every type, so an
    // answer remembered for one type must not leak into another.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        EXPECT_EQ(asComponents(root->GetComponentsInChildren<Base>()), bases);
        EXPECT_EQ(asComponents(root->GetComponentsInChildren<Other>()), others);
        EXPECT_EQ(asComponents(root->GetComponentsInChildren<Derived>()), deriveds);
        EXPECT_EQ(asComponents(root->GetComponentsInChildren<Engine::Behaviour>()), behaviours);
        // The upward search begins at the object itself, so b's own component wins over those of
        // its ancestors.
        EXPECT_EQ(b->GetComponentInParent<Base>(), deriveds.back());
        EXPECT_EQ(b->GetComponentInParent<Other>(), others.back());
        // The root's Other lies above a and must not be found; the one on b is the only match
        // below.
        EXPECT_EQ(a->GetComponentInChildren<Other>(), others.back());
        EXPECT_EQ(a->GetComponentInChildren<Derived>(), deriveds.front());
    }
}

TEST_F(HierarchyTest, ActiveInHierarchyFollowsEveryAncestor)
{
    Engine::GameObject* a = Engine::GameObject::Create("A");
    Engine::GameObject* b = Engine::GameObject::Create("B", a->GetTransform());
    Engine::GameObject* c = Engine::GameObject::Create("C", b->GetTransform());
    // Switches off b alone. The flag of c stays true, but c is inactive through its parent.
    b->SetActive(false);
    EXPECT_TRUE(a->GetActiveInHierarchy());
    EXPECT_FALSE(c->GetActiveInHierarchy());
    EXPECT_TRUE(c->GetActiveSelf());
    // The flag of c was never changed, so an active chain of ancestors is enough to make it active
    // again.
    c->GetTransform()->SetParent(a->GetTransform());
    EXPECT_TRUE(c->GetActiveInHierarchy()) << "moving out from under an inactive parent reactivates";
}

namespace
{
// The world pose composed from scratch out of every local pose up the chain.
Engine::Matrix4x4 ComposedWorld(const Engine::Transform* t)
{
    // Climbs to the root and multiplies on the way back, with the parent on the left. For top,
    // middle and leaf that is (top * middle) * leaf. The grouping matters because the results are
    // compared bit for bit and float products depend on it.
    const Engine::Matrix4x4 local =
        Engine::Matrix4x4::TRS(t->GetLocalPosition(), t->GetLocalRotation(), t->GetLocalScale());
    return t->GetParent() != nullptr ? ComposedWorld(t->GetParent()) * local : local;
}
// The same climb for rotations alone, again with the parent on the left.
Engine::Quaternion ComposedRotation(const Engine::Transform* t)
{
    return t->GetParent() != nullptr ? ComposedRotation(t->GetParent()) * t->GetLocalRotation()
                                     : t->GetLocalRotation();
}
} // namespace

// World poses are kept between reads; any change up the chain must show in the next read, bit for
// bit what composing the local poses again gives.
TEST_F(HierarchyTest, WorldPoseReadsFollowEveryChangeUpTheChain)
{
    Engine::Transform* top = Engine::GameObject::Create("Top")->GetTransform();
    Engine::Transform* middle = Engine::GameObject::Create("Middle", top)->GetTransform();
    Engine::Transform* leaf = Engine::GameObject::Create("Leaf", middle)->GetTransform();
    Engine::Transform* other = Engine::GameObject::Create("Other")->GetTransform();
    top->SetPosition({3, 1, -2});
    middle->SetLocalRotation(Engine::Quaternion::Euler(10, 35, 0));
    middle->SetLocalPosition({0.5f, 0, 4});
    leaf->SetLocalPosition({1, 2, 3});
    other->SetPosition({-7, 0, 9});
    // An uneven scale, which middle and leaf take on while they are under this parent.
    other->SetLocalScale({0.5f, 2, 1});

    // The changes run in order on the same tree and build on each other: "leaf put back" needs the
    // step that took it out, and the move back under top follows the move under other.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"top moved",
         [&] {
             top->SetPosition({-4, 2, 8});
         }},
        {"top turned",
         [&] {
             top->Rotate({0, 73, 0});
         }},
        {"top scaled",
         [&] {
             top->SetLocalScale({2, 1, 3});
         }},
        {"top turned by Euler angles",
         [&] {
             top->SetLocalEulerAngles({5, 0, 20});
         }},
        {"middle moved in world space",
         [&] {
             middle->SetPosition({1, 1, 1});
         }},
        {"middle turned in world space", [&] { middle->SetRotation(Engine::Quaternion::Euler(0, -40, 0)); }},
        {"middle translated",
         [&] {
             middle->Translate({0, 3, 0});
         }},
        {"middle looks at a point",
         [&] {
             middle->LookAt({20, 0, 20});
         }},
        {"middle moved under another parent", [&] { middle->SetParent(other); }},
        {"middle moved under another parent keeping its local pose", [&] { middle->SetParent(top, false); }},
        {"leaf taken out to the scene", [&] { leaf->SetParent(nullptr); }},
        {"leaf put back", [&] { leaf->SetParent(middle, false); }},
        {"leaf moved",
         [&] {
             leaf->SetLocalPosition({-1, 0, 2});
         }},
    };
    for (const auto& [what, change] : changes)
    {
        SCOPED_TRACE(what);
        // Read first, so the pose read before the change is the one kept.
        (void)leaf->GetPosition();
        (void)leaf->GetRotation();
        (void)middle->InverseTransformPoint({1, 2, 3});
        change();
        // Composed after the change and from local poses only, so it does not rely on any world
        // pose kept from the reads above.
        const Engine::Matrix4x4 expected = ComposedWorld(leaf);
        // Compared exactly: a kept pose has to equal a fresh composition, not merely come close to
        // it.
        EXPECT_EQ(leaf->GetLocalToWorldMatrix().m, expected.m);
        EXPECT_EQ(leaf->GetWorldToLocalMatrix().m, expected.Inverse().m);
        const Engine::Vector3 position = leaf->GetPosition();
        // The world position is the parent's matrix applied to the local position; while the leaf
        // is a root, it is the local position itself.
        const Engine::Vector3 composed =
            leaf->GetParent() != nullptr
                ? ComposedWorld(leaf->GetParent()).MultiplyPoint(leaf->GetLocalPosition())
                : leaf->GetLocalPosition();
        EXPECT_EQ(position.x, composed.x);
        EXPECT_EQ(position.y, composed.y);
        EXPECT_EQ(position.z, composed.z);
        const Engine::Quaternion rotation = leaf->GetRotation();
        const Engine::Quaternion composedRotation = ComposedRotation(leaf);
        EXPECT_EQ(rotation.x, composedRotation.x);
        EXPECT_EQ(rotation.y, composedRotation.y);
        EXPECT_EQ(rotation.z, composedRotation.z);
        EXPECT_EQ(rotation.w, composedRotation.w);
        // Goes out through the matrix and back through its inverse, which rounds, so this check
        // alone allows a tolerance. It also reads middle, whose own pose must have followed the
        // change.
        const Engine::Vector3 back = middle->InverseTransformPoint(middle->TransformPoint({1, 2, 3}));
        ExpectNear(back, {1, 2, 3});
    }
}
