// Transforms, hierarchy order and component lookups.

#include "EngineTestSupport.h"

#include "Engine/GameObject.h"
#include "Engine/Mathf.h"
#include "Engine/SceneManager.h"

#include <gmock/gmock.h>

using namespace EngineTests;
using ::testing::ElementsAre;

namespace
{
class HierarchyTest : public EngineTest
{
};

class Base : public Engine::Behaviour
{
};
class Derived : public Base
{
};
class Other : public Engine::Behaviour
{
};

std::vector<std::string> Names(const std::vector<Engine::Transform*>& transforms)
{
    std::vector<std::string> names;
    for (Engine::Transform* t : transforms)
    {
        names.push_back(t->GetGameObject()->GetName());
    }
    return names;
}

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
    ExpectNear(child->GetPosition(), {12, 0, 0});
    ExpectNear(child->GetLossyScale(), {2, 2, 2});
    ExpectNear(child->GetForward(), {1, 0, 0});

    child->SetPosition({10, 5, 0});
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

    b->SetParent(a);
    ExpectNear(b->GetPosition(), {1, 2, 3});
    b->SetParent(nullptr, false);
    ExpectNear(b->GetPosition(), b->GetLocalPosition());
    EXPECT_EQ(b->GetParent(), nullptr);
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
    EXPECT_THAT(Names(root->GetChildren()), ElementsAre("C", "B", "A"));
    EXPECT_EQ(a->GetSiblingIndex(), 2);
    EXPECT_EQ(root->Find("B"), root->GetChild(1));
    EXPECT_EQ(root->GetChild(3), nullptr);

    Engine::LogCapture log;
    root->SetParent(c);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "descendant"));
    EXPECT_EQ(root->GetParent(), nullptr) << "a transform cannot move under its own child";
    Engine::GameObject::Create("Deep", c);
    EXPECT_NE(root->Find("C/Deep"), nullptr);
}

TEST_F(HierarchyTest, ComponentLookupsMatchBaseClassesAndHonourInactivity)
{
    Engine::GameObject* root = Engine::GameObject::Create("Root");
    Engine::GameObject* hidden = Engine::GameObject::Create("Hidden", root->GetTransform());
    auto* derived = hidden->AddComponent<Derived>();
    hidden->SetActive(false);
    auto* other = root->AddComponent<Other>();

    EXPECT_EQ(hidden->GetComponent<Base>(), derived) << "a base class finds the derived component";
    EXPECT_EQ(hidden->GetComponent<Other>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Base>(), nullptr) << "inactive children are skipped";
    EXPECT_EQ(root->GetComponentInChildren<Base>(true), derived);
    EXPECT_EQ(derived->GetComponentInParent<Other>(true), other);
    EXPECT_EQ(root->GetComponentInChildren<Other>(), other) << "the object itself counts";

    EXPECT_EQ(Engine::FindObjectOfType<Base>(), nullptr);
    EXPECT_EQ(Engine::FindObjectOfType<Base>(true), derived);
    EXPECT_EQ(Engine::FindObjectsOfType<Engine::Behaviour>().size(), 1u);
    EXPECT_EQ(Engine::FindObjectsOfType<Engine::Behaviour>(true).size(), 2u);
    EXPECT_EQ(Engine::GameObject::Find("Hidden"), nullptr);
    EXPECT_EQ(Engine::GameObject::Find("Root"), root);
}

TEST_F(HierarchyTest, ActiveInHierarchyFollowsEveryAncestor)
{
    Engine::GameObject* a = Engine::GameObject::Create("A");
    Engine::GameObject* b = Engine::GameObject::Create("B", a->GetTransform());
    Engine::GameObject* c = Engine::GameObject::Create("C", b->GetTransform());
    b->SetActive(false);
    EXPECT_TRUE(a->GetActiveInHierarchy());
    EXPECT_FALSE(c->GetActiveInHierarchy());
    EXPECT_TRUE(c->GetActiveSelf());
    c->GetTransform()->SetParent(a->GetTransform());
    EXPECT_TRUE(c->GetActiveInHierarchy()) << "moving out from under an inactive parent reactivates";
}
