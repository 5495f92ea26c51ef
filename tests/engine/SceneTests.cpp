// Scenes: single and additive loads, persistent objects, async operations, unloads and events.

#include "EngineTestSupport.h"

#include "Engine/AsyncOperation.h"
#include "Engine/GameObject.h"
#include "Engine/SceneManager.h"

#include <gmock/gmock.h>

using namespace EngineTests;
using ::testing::ElementsAre;

namespace
{
// Runs one additive load and one unload as a coroutine and notes what it sees after each wait. The
// test reads m_Seen between frames, so the notes show in which frame the routine resumed.
class Loader : public Engine::Behaviour
{
public:
    std::vector<std::string> m_Seen;

    // Each co_await suspends the routine until the scene operation is done, so the line after it
    // sees the finished state. IsLoaded goes through std::to_string, which turns the bool into "1"
    // or "0": the expected notes are "map loaded: 1" and then "map loaded: 0".
    Engine::Coroutine LoadThenUnload()
    {
        co_await Engine::SceneManager::LoadSceneAsync("Map", Engine::LoadSceneMode::Additive);
        m_Seen.push_back("map loaded: " +
                         std::to_string(Engine::SceneManager::GetSceneByName("Map").IsLoaded()));
        co_await Engine::SceneManager::UnloadSceneAsync("Map");
        m_Seen.push_back("map loaded: " +
                         std::to_string(Engine::SceneManager::GetSceneByName("Map").IsLoaded()));
    }
};

// Gives each test three loadable scenes and a text log of the load and unload events. Tests
// compare m_Events as a whole, so the order of events counts as well as their content.
class SceneTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Each builder makes one root object with one Recorder, so the number of Recorders found
        // tells how many built scenes are loaded. The lambda keeps only the pointer, which stays
        // valid after the loop because it points to a string literal.
        for (const char* name : {"Boot", "Map", "Main"})
        {
            Engine::SceneManager::RegisterSceneBuilder(
                name, [name](Engine::Scene)
                { Engine::GameObject::Create(std::string(name) + "Root")->AddComponent<Recorder>(); });
        }
        m_Events.clear();
        Engine::SceneManager::SceneLoaded().Subscribe(
            [this](Engine::Scene s, Engine::LoadSceneMode mode)
            {
                m_Events.push_back("loaded " + s.GetName() +
                                   (mode == Engine::LoadSceneMode::Single ? " single" : " additive"));
            });
        Engine::SceneManager::SceneUnloaded().Subscribe([this](Engine::Scene s)
                                                        { m_Events.push_back("unloaded " + s.GetName()); });
    }
    void TearDown() override
    {
        // Names the same scenes as SetUp; a builder added there has to be removed here too.
        for (const char* name : {"Boot", "Map", "Main"})
        {
            Engine::SceneManager::UnregisterSceneBuilder(name);
        }
        EngineTest::TearDown();
    }

    // Lists scenes by index, which the tests expect to be load order. The scene that holds
    // persistent objects is not counted: with GameManager in it, the list is still just "Boot",
    // "Map", "Main".
    static std::vector<std::string> LoadedNames()
    {
        std::vector<std::string> names;
        for (int i = 0; i < Engine::SceneManager::GetSceneCount(); ++i)
        {
            names.push_back(Engine::SceneManager::GetSceneAt(i).GetName());
        }
        return names;
    }

    std::vector<std::string> m_Events;
};
} // namespace

TEST_F(SceneTest, AdditiveScenesWithAPersistentObject)
{
    std::vector<std::string> activeChanges;
    // The listener writes to a local vector by reference, so its handle is kept and the test
    // unsubscribes it before the vector goes out of scope.
    const auto activeListener = Engine::SceneManager::ActiveSceneChanged().Subscribe(
        [&](Engine::Scene from, Engine::Scene to)
        { activeChanges.push_back(from.GetName() + ">" + (to.IsValid() ? to.GetName() : "none")); });
    Engine::GameObject* manager = MakeRecorder("GameManager")->GetGameObject();
    Engine::DontDestroyOnLoad(manager);
    EXPECT_EQ(manager->GetScene().GetName(), "DontDestroyOnLoad");

    // With no mode given the load is a single one: it replaces the starting scene, which is why
    // the event log opens with "unloaded Untitled" before "loaded Boot single".
    Engine::SceneManager::LoadScene("Boot");
    Engine::SceneManager::LoadScene("Map", Engine::LoadSceneMode::Additive);
    Engine::SceneManager::LoadScene("Main", Engine::LoadSceneMode::Additive);
    EXPECT_THAT(LoadedNames(), ElementsAre("Boot", "Map", "Main"));
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().GetName(), "Boot")
        << "additive loads leave the active scene";
    // Four is the GameManager's Recorder plus one each from BootRoot, MapRoot and MainRoot.
    EXPECT_EQ(Engine::FindObjectsOfType<Recorder>().size(), 4u) << "finds span every loaded scene";

    // Boot is the active scene here, so removing it must pass the active role on; it goes to Map,
    // the first scene left in the list.
    EXPECT_TRUE(Engine::SceneManager::UnloadScene("Boot"));
    EXPECT_THAT(LoadedNames(), ElementsAre("Map", "Main"));
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().GetName(), "Map");

    // This single load has two scenes to remove. Both unload events come before Boot's load event,
    // yet the active scene goes from Map to Boot directly, without Main taking the role when Map
    // goes.
    Engine::SceneManager::LoadScene("Boot");
    EXPECT_THAT(LoadedNames(), ElementsAre("Boot"));
    EXPECT_FALSE(manager->IsDestroyed()) << "the persistent object survives a single load";
    // Two Recorders are alive now, the manager's and BootRoot's, so the result depends on which
    // scene is searched first.
    EXPECT_EQ(Engine::FindObjectOfType<Recorder>(), manager->GetComponent<Recorder>())
        << "the persistent scene is searched first";
    EXPECT_THAT(m_Events, ElementsAre("unloaded Untitled", "loaded Boot single", "loaded Map additive",
                                      "loaded Main additive", "unloaded Boot", "unloaded Map",
                                      "unloaded Main", "loaded Boot single"));
    EXPECT_THAT(activeChanges, ElementsAre("Untitled>Boot", "Boot>Map", "Map>Boot"))
        << "a single load changes the active scene once, straight to the new scene";
    Engine::SceneManager::ActiveSceneChanged().Unsubscribe(activeListener);
}

TEST_F(SceneTest, LoadedSceneObjectsWakeBeforeTheEventAndStartNextFrame)
{
    // The listener writes to the same journal as the Recorder callbacks, which puts the event and
    // the object's wake-up in one comparable order.
    Engine::SceneManager::SceneLoaded().Subscribe([this](Engine::Scene, Engine::LoadSceneMode)
                                                  { m_Journal.push_back("SceneLoaded"); });
    Engine::SceneManager::LoadScene("Map", Engine::LoadSceneMode::Additive);
    EXPECT_THAT(m_Journal, ElementsAre("MapRoot.Awake", "MapRoot.OnEnable", "SceneLoaded"));
    Frame();
    // Index 3 is the first entry after the three checked above. Only this one is compared, so
    // further callbacks in the same frame do not matter.
    EXPECT_EQ(m_Journal[3], "MapRoot.Start");
}

TEST_F(SceneTest, AsyncLoadCompletesInALaterFrameAndCanBeHeld)
{
    std::shared_ptr<Engine::AsyncOperation> op =
        Engine::SceneManager::LoadSceneAsync("Map", Engine::LoadSceneMode::Additive);
    ASSERT_NE(op, nullptr);
    // Set before any frame runs, since an additive load that is not held can finish in the very
    // next frame, as the routine test below relies on.
    op->SetAllowSceneActivation(false);
    bool completed = false;
    op->OnCompleted([&](Engine::AsyncOperation&) { completed = true; });
    EXPECT_FALSE(Engine::SceneManager::GetSceneByName("Map").IsValid());
    // Several frames show that the operation stays held rather than being merely slow.
    Frame(3);
    EXPECT_FALSE(op->IsDone());
    EXPECT_FLOAT_EQ(op->GetProgress(), 0.9f) << "held at 0.9 while activation is not allowed";
    op->SetAllowSceneActivation(true);
    // One frame after the release is enough to activate the scene, mark the operation done and run
    // the completion callback.
    Frame();
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(completed);
    EXPECT_TRUE(Engine::SceneManager::GetSceneByName("Map").IsLoaded());

    // An unload is deferred in the same way: the scene is still valid right after the request and
    // is gone after the next frame.
    std::shared_ptr<Engine::AsyncOperation> unload = Engine::SceneManager::UnloadSceneAsync("Map");
    ASSERT_NE(unload, nullptr);
    EXPECT_TRUE(Engine::SceneManager::GetSceneByName("Map").IsValid());
    Frame();
    EXPECT_TRUE(unload->IsDone());
    EXPECT_FALSE(Engine::SceneManager::GetSceneByName("Map").IsValid());
}

TEST_F(SceneTest, ARoutineWaitsForSceneOperations)
{
    auto* loader = Engine::GameObject::Create("Loader")->AddComponent<Loader>();
    // Keeps the loader, and with it the running routine, out of the scenes that are loaded and
    // unloaded.
    Engine::DontDestroyOnLoad(loader);
    Engine::RoutineHandle routine = loader->StartCoroutine(loader->LoadThenUnload());
    // One frame finishes the load and also resumes the routine, which notes the result and
    // requests the unload. The second frame finishes that unload and lets the routine run to its
    // end.
    Frame();
    EXPECT_THAT(loader->m_Seen, ElementsAre("map loaded: 1"));
    Frame();
    EXPECT_THAT(loader->m_Seen, ElementsAre("map loaded: 1", "map loaded: 0"));
    EXPECT_FALSE(routine.IsRunning());
}

TEST_F(SceneTest, UnknownScenesAndTheLastSceneAreRefused)
{
    Engine::LogCapture log;
    // The two calls fail differently: the direct load returns an invalid scene and the async one a
    // null pointer, so a caller must check the pointer before using the operation.
    EXPECT_FALSE(Engine::SceneManager::LoadScene("Nowhere").IsValid());
    EXPECT_EQ(Engine::SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Nowhere"));
    EXPECT_THAT(LoadedNames(), ElementsAre("Untitled")) << "a failed load changes nothing";
    // Untitled is the only scene, and the last one cannot be unloaded. The call after it uses a
    // handle well away from the active scene's, one that belongs to no loaded scene.
    EXPECT_FALSE(Engine::SceneManager::UnloadScene(Engine::SceneManager::GetActiveScene()));
    EXPECT_FALSE(Engine::SceneManager::UnloadScene(
        Engine::Scene(Engine::SceneManager::GetActiveScene().GetHandle() + 99)));
}

TEST_F(SceneTest, ScenesMadeFromCodeAndObjectsMovedBetweenThem)
{
    Engine::Scene extra = Engine::SceneManager::CreateScene("Extra");
    // Created while Untitled is still active, so it starts there and has to be moved explicitly.
    Engine::GameObject* go = Engine::GameObject::Create("Mover");
    EXPECT_EQ(go->GetScene().GetName(), "Untitled");
    Engine::SceneManager::MoveGameObjectToScene(go, extra);
    EXPECT_EQ(go->GetScene(), extra);
    EXPECT_THAT(extra.GetRootGameObjects(), ElementsAre(go));
    EXPECT_TRUE(Engine::SceneManager::SetActiveScene(extra));
    EXPECT_EQ(Engine::GameObject::Create("New")->GetScene(), extra) << "new objects join the active scene";
    // Allowed although extra is active, because Untitled is still loaded. It takes Mover along,
    // which shows that a moved object lives and dies with its new scene.
    EXPECT_TRUE(Engine::SceneManager::UnloadScene(extra));
    EXPECT_TRUE(go->IsDestroyed());
    EXPECT_EQ(extra.GetName(), "Extra") << "an unloaded scene keeps its name for listeners";
    EXPECT_FALSE(extra.IsLoaded());
}
