// Lifecycle order of behaviours, activation, failing hooks and application moments.

#include "EngineTestSupport.h"

#include "Engine/Application.h"
#include "Engine/GameObject.h"
#include "Engine/Input.h"
#include "Engine/SceneManager.h"
#include "Engine/Time.h"

#include <gmock/gmock.h>

using namespace EngineTests;
using ::testing::ElementsAre;

namespace
{
class LifecycleTest : public EngineTest
{
};

// A behaviour that adds another behaviour in its first Update.
class Spawner : public Engine::Behaviour
{
public:
    Journal* m_Journal = nullptr;

protected:
    void Update() override
    {
        if (!m_Spawned)
        {
            m_Spawned = true;
            Engine::GameObject::Create("Spawned")->AddComponent<Recorder>()->m_Journal = m_Journal;
        }
    }

private:
    bool m_Spawned = false;
};
} // namespace

TEST_F(LifecycleTest, HooksRunInEngineOrderFromCreationToDestroy)
{
    Recorder* a = MakeRecorder("A");
    EXPECT_THAT(m_Journal, ElementsAre("A.Awake", "A.OnEnable")) << "Awake and OnEnable run on creation";

    Frame();
    Frame();
    Engine::Destroy(a->GetGameObject());
    Frame();
    EXPECT_THAT(m_Journal,
                ElementsAre("A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate", "A.Update",
                            "A.LateUpdate", "A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"));
}

TEST_F(LifecycleTest, AllStartsOfAFrameRunBeforeItsUpdates)
{
    MakeRecorder("A");
    MakeRecorder("B");
    m_Journal.clear();
    Frame();
    EXPECT_THAT(m_Journal,
                ElementsAre("A.Start", "B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"));
}

TEST_F(LifecycleTest, BehaviourAddedDuringUpdateStartsNextFrame)
{
    Engine::GameObject::Create("Spawner")->AddComponent<Spawner>()->m_Journal = &m_Journal;
    Frame();
    EXPECT_THAT(m_Journal, ElementsAre("Spawned.Awake", "Spawned.OnEnable"));
    m_Journal.clear();
    Frame();
    EXPECT_THAT(m_Journal, ElementsAre("Spawned.Start", "Spawned.Update", "Spawned.LateUpdate"));
}

TEST_F(LifecycleTest, InactiveObjectWaitsForActivationBeforeAwake)
{
    Engine::GameObject* parent = Engine::GameObject::Create("Parent");
    parent->SetActive(false);
    Recorder* child = MakeRecorder("Child", parent->GetTransform());
    Frame();
    EXPECT_TRUE(m_Journal.empty()) << "no hook runs under an inactive parent";
    EXPECT_FALSE(child->GetGameObject()->GetActiveInHierarchy());
    EXPECT_TRUE(child->GetGameObject()->GetActiveSelf());

    parent->SetActive(true);
    EXPECT_THAT(m_Journal, ElementsAre("Child.Awake", "Child.OnEnable"));
    parent->SetActive(false);
    parent->SetActive(true);
    Frame();
    EXPECT_THAT(m_Journal, ElementsAre("Child.Awake", "Child.OnEnable", "Child.OnDisable", "Child.OnEnable",
                                       "Child.Start", "Child.Update", "Child.LateUpdate"))
        << "Awake runs once however often the object is reactivated";
}

TEST_F(LifecycleTest, DisabledBehaviourSkipsUpdatesButKeepsItsObjectActive)
{
    Recorder* a = MakeRecorder("A");
    Frame();
    m_Journal.clear();
    a->SetEnabled(false);
    Frame();
    a->SetEnabled(true);
    EXPECT_THAT(m_Journal, ElementsAre("A.OnDisable", "A.OnEnable"));
    EXPECT_TRUE(a->GetGameObject()->GetActiveInHierarchy());
}

TEST_F(LifecycleTest, ThrowingHookIsLoggedAndTheFrameGoesOn)
{
    Engine::LogCapture log;
    Recorder* bad = MakeRecorder("Bad");
    bad->m_ThrowInUpdate = true;
    MakeRecorder("Good");
    m_Journal.clear();
    Frame(2);
    EXPECT_THAT(m_Journal, ElementsAre("Bad.Start", "Good.Start", "Bad.Update", "Good.Update",
                                       "Bad.LateUpdate", "Good.LateUpdate", "Bad.Update", "Good.Update",
                                       "Bad.LateUpdate", "Good.LateUpdate"));
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 2u) << "one exception line per failing call";
    EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "update failed"));
}

TEST_F(LifecycleTest, ApplicationMomentsReachActiveBehavioursOnly)
{
    MakeRecorder("Active");
    Recorder* off = MakeRecorder("Off");
    off->GetGameObject()->SetActive(false);
    m_Journal.clear();

    Engine::Application::RaiseFocus(false);
    Engine::Application::RaiseFocus(false); // no change, no call
    Engine::Application::RaisePause(true);
    Engine::Application::Quit();
    Engine::Application::Quit();
    EXPECT_THAT(m_Journal, ElementsAre("Active.Focus(false)", "Active.Pause(true)", "Active.Quit"));
    EXPECT_TRUE(m_Runtime->IsQuitRequested());
    const int frames = Engine::Time::GetFrameCount();
    Frame(3);
    EXPECT_EQ(Engine::Time::GetFrameCount(), frames) << "no frames run after a quit";
}

TEST_F(LifecycleTest, ApplicationDefaultsAndRecordedLinks)
{
    EXPECT_EQ(Engine::Application::GetPlatform(), Engine::RuntimePlatform::Android);
    EXPECT_EQ(Engine::Application::GetVersion(), "2.0.3");
    EXPECT_EQ(Engine::Application::GetPackagePath(), m_Package.Path().string());
    Engine::Application::OpenURL("market://details?id=x");
    EXPECT_THAT(Engine::Application::GetOpenedURLs(), ElementsAre("market://details?id=x"));

    m_Package.Write("config/file.txt", "payload");
    std::string text;
    EXPECT_TRUE(Engine::Application::ReadPackageFile("config/file.txt", text));
    EXPECT_EQ(text, "payload");
    EXPECT_FALSE(Engine::Application::ReadPackageFile("../outside.txt", text))
        << "no path out of the package";
    EXPECT_FALSE(Engine::Application::ReadPackageFile("missing.txt", text));

    Engine::Application::SetVersion("2.1.0");
    MakeRuntime();
    EXPECT_EQ(Engine::Application::GetVersion(), "2.0.3") << "a new runtime starts from the defaults";
    EXPECT_TRUE(Engine::Application::GetOpenedURLs().empty());
}

TEST_F(LifecycleTest, StartupHooksRunAroundTheFirstSceneInOrder)
{
    Journal order;
    Engine::Runtime::AddStartupHook(Engine::StartupStage::AfterSceneLoad, "test.after",
                                    [&] { order.push_back("after"); });
    Engine::Runtime::AddStartupHook(
        Engine::StartupStage::BeforeSceneLoad, "test.before",
        [&] { order.push_back("before:" + Engine::SceneManager::GetActiveScene().GetName()); });
    Engine::SceneManager::RegisterSceneBuilder("First", [&](Engine::Scene) { order.push_back("scene"); });
    m_Runtime->Start("First");
    m_Runtime->Start("First");
    Engine::Runtime::RemoveStartupHook("test.after");
    Engine::Runtime::RemoveStartupHook("test.before");
    Engine::SceneManager::UnregisterSceneBuilder("First");
    EXPECT_THAT(order, ElementsAre("before:Untitled", "scene", "after")) << "Start acts once";
}

TEST_F(LifecycleTest, KeyPressesAreSeenDuringTheNextFrame)
{
    Engine::Input::PressKey(Engine::KeyCode::Escape);
    EXPECT_FALSE(Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) << "not before the frame";
    Frame();
    EXPECT_TRUE(Engine::Input::GetKeyDown(Engine::KeyCode::Escape));
    EXPECT_TRUE(Engine::Input::GetKey(Engine::KeyCode::Escape));
    Frame();
    EXPECT_FALSE(Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) << "down for one frame only";
    EXPECT_TRUE(Engine::Input::GetKey(Engine::KeyCode::Escape));
    Engine::Input::ReleaseKey(Engine::KeyCode::Escape);
    Frame();
    EXPECT_TRUE(Engine::Input::GetKeyUp(Engine::KeyCode::Escape));
    EXPECT_FALSE(Engine::Input::GetKey(Engine::KeyCode::Escape));
}
