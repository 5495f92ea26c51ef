#include "core/PersistentSingleton.h"
#include "core/Singleton.h"
#include "vantor/Singleton.h"

#include "Engine/Application.h"
#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"
#include "Engine/Runtime.h"
#include "Engine/SceneManager.h"

#include <gtest/gtest.h>

#include <string>

namespace FoundationTests
{
class ProcessService final : public Vantor::Singleton<ProcessService>
{
};

class SceneService final : public Singleton<SceneService>
{
public:
    static inline int s_Awakened = 0;

protected:
    void OnAwake() override { ++s_Awakened; }
};

class KeptService final : public PersistentSingleton<KeptService>
{
};
} // namespace FoundationTests

namespace
{
using FoundationTests::KeptService;
using FoundationTests::ProcessService;
using FoundationTests::SceneService;

TEST(VantorSingletonTest, FirstUseCreatesOneHiddenPersistentObject)
{
    Engine::Runtime runtime;
    ProcessService* service = ProcessService::Instance();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(ProcessService::Instance(), service);
    Engine::GameObject* holder = service->GetGameObject();
    EXPECT_EQ(holder->GetName(), "FoundationTests.ProcessService (Singleton)");
    EXPECT_TRUE(Engine::HasFlag(holder->GetHideFlags(), Engine::HideFlags::DontSave));
    EXPECT_EQ(Engine::FindObjectsOfType<ProcessService>().size(), 1u);

    Engine::SceneManager::RegisterSceneBuilder("Elsewhere", [](Engine::Scene) {});
    Engine::SceneManager::LoadScene("Elsewhere");
    runtime.AdvanceFrames(1);
    EXPECT_EQ(ProcessService::Instance(), service) << "survives scene loads";
}

TEST(VantorSingletonTest, AnExistingComponentIsAdoptedAndADestroyedOneReplaced)
{
    Engine::Runtime runtime;
    auto* placed = Engine::GameObject::Create("Placed")->AddComponent<ProcessService>();
    EXPECT_EQ(ProcessService::Instance(), placed);

    Engine::DestroyImmediate(placed->GetGameObject());
    ProcessService* again = ProcessService::Instance();
    ASSERT_NE(again, nullptr) << "destroying the instance does not end the singleton for good";
    EXPECT_NE(again, placed);
    EXPECT_EQ(ProcessService::Instance(), again);
}

TEST(VantorSingletonTest, AfterQuitItAnswersNullAndSaysSo)
{
    Engine::Runtime runtime;
    ASSERT_NE(ProcessService::Instance(), nullptr);
    Engine::LogCapture log;
    Engine::Application::Quit();
    EXPECT_EQ(ProcessService::Instance(), nullptr);
    EXPECT_TRUE(
        log.Contains(Engine::LogType::Log,
                     "[Common] [Singleton] Instance 'FoundationTests.ProcessService' already destroyed. "
                     "Returning null."));
}

TEST(VantorSingletonTest, ANewRuntimeStartsAfresh)
{
    {
        Engine::Runtime first;
        ASSERT_NE(ProcessService::Instance(), nullptr);
        Engine::Application::Quit();
    }
    Engine::Runtime second;
    EXPECT_NE(ProcessService::Instance(), nullptr);
}

TEST(SceneSingletonTest, ADuplicateDestroysItselfAndTheFirstStays)
{
    Engine::Runtime runtime;
    int instanceSet = 0;
    const auto id = SceneService::AddInstanceSet([&] { ++instanceSet; });
    SceneService::s_Awakened = 0;
    EXPECT_EQ(SceneService::Instance(), nullptr);
    EXPECT_FALSE(SceneService::s_InstanceExists());

    auto* first = Engine::GameObject::Create("First")->AddComponent<SceneService>();
    Engine::GameObject* duplicateHolder = Engine::GameObject::Create("Duplicate");
    duplicateHolder->AddComponent<SceneService>();
    const Engine::WeakRef<Engine::GameObject> duplicate = duplicateHolder;
    runtime.AdvanceFrames(1);

    EXPECT_EQ(SceneService::Instance(), first);
    EXPECT_EQ(duplicate.Get(), nullptr) << "the duplicate's whole game object goes";
    EXPECT_EQ(SceneService::s_Awakened, 1);
    EXPECT_EQ(instanceSet, 1);

    Engine::DestroyImmediate(first->GetGameObject());
    EXPECT_EQ(SceneService::Instance(), nullptr);
    auto* next = Engine::GameObject::Create("Next")->AddComponent<SceneService>();
    EXPECT_EQ(SceneService::Instance(), next);
    EXPECT_EQ(instanceSet, 2);

    SceneService::RemoveInstanceSet(id);
    Engine::DestroyImmediate(next->GetGameObject());
    Engine::GameObject::Create("Last")->AddComponent<SceneService>();
    EXPECT_EQ(instanceSet, 2);
}

TEST(SceneSingletonTest, OnlyThePersistentKindSurvivesASceneLoad)
{
    Engine::Runtime runtime;
    Engine::GameObject::Create("Scene")->AddComponent<SceneService>();
    auto* kept = Engine::GameObject::Create("Kept")->AddComponent<KeptService>();
    Engine::SceneManager::RegisterSceneBuilder("Next", [](Engine::Scene) {});
    Engine::SceneManager::LoadScene("Next");
    runtime.AdvanceFrames(1);
    EXPECT_EQ(SceneService::Instance(), nullptr);
    EXPECT_EQ(KeptService::Instance(), kept);
}
} // namespace
