#include "core/ObjectRegistry.h"

#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"
#include "Engine/Runtime.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Registry = ObjectRegistry<Engine::GameObject>;

class ObjectRegistryTest : public ::testing::Test
{
protected:
    Engine::Runtime m_Runtime;
    Engine::LogCapture m_Log;
    Registry m_Registry;
    Engine::GameObject* m_A = Engine::GameObject::Create("A");
    Engine::GameObject* m_B = Engine::GameObject::Create("B");
    const Registry::Path m_XY{"X", "Y"};
};

TEST_F(ObjectRegistryTest, ObjectsAreFoundByPathAndBelowIt)
{
    m_Registry.Register(m_XY, m_A);
    EXPECT_EQ(m_Registry.GetObject(m_XY), m_A);
    EXPECT_EQ(m_Registry.GetObject({"X"}), nullptr);
    EXPECT_TRUE(m_Log.Contains(Engine::LogType::Error, "Trying to get an object not registered: X"));
    EXPECT_EQ(m_Registry.FindNext({"X"}), m_A);

    Engine::GameObject* found = nullptr;
    m_Log.Clear();
    EXPECT_FALSE(m_Registry.GetObject({"X", "Z"}, found));
    EXPECT_TRUE(m_Log.GetLines().empty()) << "the two-result form does not log";
    EXPECT_EQ(m_Registry.FindNext({"Q"}), nullptr);
    EXPECT_TRUE(m_Log.Contains(Engine::LogType::Error, "Search retrieved no results: Q"));

    // First registered child wins, depth first.
    Registry tree;
    tree.Register({"P", "first", "deep"}, m_B);
    tree.Register({"P", "second"}, m_A);
    EXPECT_EQ(tree.FindNext({"P"}), m_B);
}

TEST_F(ObjectRegistryTest, MisuseIsLoggedAndChangesNothing)
{
    m_Registry.Register(m_XY, m_A);
    m_Registry.Register(m_XY, m_A);
    EXPECT_TRUE(m_Log.Contains(Engine::LogType::Error, "Trying to re-register an object: X/Y, A"));
    m_Registry.Register(m_XY, m_B);
    EXPECT_TRUE(m_Log.Contains(Engine::LogType::Error,
                               "Trying to register an object with already used key: X/Y, A, B"));
    m_Registry.Unregister(m_XY, m_B);
    EXPECT_TRUE(
        m_Log.Contains(Engine::LogType::Error, "Trying to unregister with a different object: X/Y, A, B"));
    EXPECT_EQ(m_Registry.GetObject(m_XY), m_A);
    m_Registry.Unregister({"Empty"}, m_B);
    EXPECT_TRUE(m_Log.Contains(Engine::LogType::Error, "Nothing registered at path: Empty, B"));

    m_Registry.Unregister(m_XY, m_A);
    EXPECT_FALSE(m_Registry.HasObject(m_XY));
}

TEST_F(ObjectRegistryTest, WaitersAreCalledOnEveryRegistrationUntilTheyStop)
{
    std::vector<Engine::GameObject*> seen;
    const auto waiter = Registry::MakeCallback([&](Engine::GameObject* object) { seen.push_back(object); });
    m_Registry.WaitForObject(m_XY, waiter);
    EXPECT_TRUE(seen.empty());
    m_Registry.Register(m_XY, m_A);
    m_Registry.Unregister(m_XY, m_A);
    m_Registry.Register(m_XY, m_B);
    EXPECT_EQ(seen, (std::vector<Engine::GameObject*>{m_A, m_B}));
    m_Registry.StopWaiting(m_XY, waiter);
    m_Registry.Unregister(m_XY, m_B);
    m_Registry.Register(m_XY, m_A);
    EXPECT_EQ(seen.size(), 2u);

    // Already there: called at once, nothing kept.
    std::vector<Engine::GameObject*> immediate;
    const auto now = Registry::MakeCallback([&](Engine::GameObject* object) { immediate.push_back(object); });
    m_Registry.WaitForObject(m_XY, now);
    m_Registry.Unregister(m_XY, m_A);
    m_Registry.Register(m_XY, m_B);
    EXPECT_EQ(immediate, std::vector<Engine::GameObject*>{m_A});
}

TEST_F(ObjectRegistryTest, EventCallbacksAreKeptOnceEach)
{
    int calls = 0;
    Engine::GameObject* with = nullptr;
    const auto onClick = Registry::MakeCallback(
        [&](Engine::GameObject* object)
        {
            ++calls;
            with = object;
        });
    m_Registry.Register(m_XY, m_A);
    m_Registry.AddEvent("Click", m_XY, onClick);
    m_Registry.AddEvent("Click", m_XY, onClick);
    m_Registry.PlayEvent("Click", m_XY);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(with, m_A);
    m_Registry.PlayEvent("Other", m_XY);
    m_Registry.RemoveEvent("Click", m_XY, onClick);
    m_Registry.RemoveEvent("Click", m_XY, onClick);
    m_Registry.PlayEvent("Click", m_XY);
    EXPECT_EQ(calls, 1);
}

TEST_F(ObjectRegistryTest, ADestroyedObjectCountsAsAbsent)
{
    m_Registry.Register(m_XY, m_A);
    Engine::DestroyImmediate(m_A);
    EXPECT_FALSE(m_Registry.HasObject(m_XY));
    m_Log.Clear();
    m_Registry.Register(m_XY, m_B);
    EXPECT_EQ(m_Log.CountErrors(), 0u);
    EXPECT_EQ(m_Registry.GetObject(m_XY), m_B);
}

TEST(ObjectRegistryPathTest, PathText)
{
    EXPECT_EQ(Registry::PathToString({}), "");
    EXPECT_EQ(Registry::PathToString({"A", "B", "C"}), "A/B/C");
    EXPECT_EQ(Registry::PathToString({" ", "B"}), " B") << "no separator after blank text";
    EXPECT_TRUE(AnimationKey("Open") == AnimationKey(std::string("Open")));
    EXPECT_FALSE(AnimationKey("Open") == AnimationKey("Close"));
}
} // namespace
