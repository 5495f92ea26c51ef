// Scene object pools: filling, growth, hand-out order, objects leaving and rejoining circulation, and
// the keyed pool's messages, on the bundled game's first map.

#include "support/ClientTestSession.h"

#include "world/CustomObjectPool.h"
#include "world/KeyValueObjectPool.h"
#include "world/ObjectPool.h"
#include "world/WorldTypes.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/LogCapture.h"
#include "Engine/Random.h"
#include "Engine/Transform.h"

#include <gmock/gmock.h>

#include <set>

using ::testing::ElementsAre;

namespace
{
// Drives three kinds of pool through their public calls and fields and checks counts, names,
// pointers and logged lines. The fixture registers the component types and fixes the random seed
// before each test, and its helpers build an ObjectPool from inactive templates. The tests then
// drain a pool, give objects back and drain it again, so the order of requests shows the order of
// the queue. PooledPerson counts its PoolInitialize calls, which lets the custom pool's test see
// that a copy is initialised once. Each test builds its own pools, and later steps in a test rely
// on the queue that earlier steps left.
class PooledPerson : public Engine::Behaviour, public IObjectPoolInitializer
{
public:
    void PoolInitialize() override { ++m_Initialized; }
    int m_Initialized = 0;
};

// Fixes the element type of the pool template, giving AddComponent a plain class to create; it
// adds no behaviour, so what the test sees comes from the base.
class PersonPool final : public CustomObjectPool<PooledPerson>
{
};

class PoolTest : public MarqueeTest::ClientTest
{
protected:
    void SetUp() override
    {
        // This override hides the base set-up, so it has to be called here, ahead of the
        // registrations.
        MarqueeTest::ClientTest::SetUp();
        RegisterWorldTypes();
        Engine::ComponentRegistry::RegisterComponent<PooledPerson>("PooledPerson")
            .Field("m_Initialized", &PooledPerson::m_Initialized);
        // A fixed seed makes the random draws the same in every run.
        Engine::Random::InitState(1234);
    }

    // A template game object outside the pools (inactive, as templates are kept).
    static Engine::GameObject* Template(const std::string& name)
    {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        go->SetActive(false);
        return go;
    }

    // Sets the sizes before anything is requested and does not call InitPool, so a test can fill
    // the pool itself or go straight to RequestObject.
    static ObjectPool* MakePool(const std::vector<std::string>& templates, int size, int max, int increment)
    {
        auto* pool = Engine::GameObject::Create("Pool")->AddComponent<ObjectPool>();
        for (const std::string& name : templates)
            pool->AddPrefabToList(Template(name));
        pool->m_DefaultPoolSize = size;
        pool->m_MaxPoolSize = max;
        pool->m_IncrementSize = increment;
        return pool;
    }
};

TEST_F(PoolTest, AnObjectPoolFillsFromEveryTemplateAndGrowsUpToItsMaximum)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> templates;
        int size, max, increment;
        int handedOut; // requests answered before the first null
    };
    // The first case grows 3, 5, 7, 9 and then 10, the last step cut from 2 to 1. The second
    // starts at 6, where a full step of 5 would make 11, so only 2 are added to reach 8.
    const std::vector<Case> cases = {
        {"one template grows too", {"Cash"}, 3, 10, 2, 10},
        {"the last step adds only what fits", {"A", "B", "C"}, 6, 8, 5, 8},
        {"no growth at the maximum", {"A"}, 3, 3, 4, 3},
        {"no templates", {}, 3, 10, 2, 0},
    };
    for (const Case& c : cases)
    {
        ObjectPool* pool = MakePool(c.templates, c.size, c.max, c.increment);
        int answered = 0;
        // Nothing is given back, so a pool that respects its maximum must run dry. The limit of
        // 100, well above the largest expected 10, ends the loop if it does not.
        while (answered < 100 && pool->RequestObject() != nullptr)
            ++answered;
        EXPECT_EQ(answered, c.handedOut) << c.name;
        EXPECT_EQ(static_cast<int>(pool->GetActiveObjects().size()), c.handedOut) << c.name;
        for (Engine::GameObject* object : pool->GetActiveObjects())
        {
            EXPECT_TRUE(object->GetActiveSelf()) << c.name;
            EXPECT_EQ(object->GetTransform()->GetParent(), pool->GetTransform()) << c.name;
        }
    }

    ObjectPool* filled = MakePool({"Spark"}, 2, 5, 1);
    // Negative arguments leave the configured sizes in force, so two objects wait. Names are the
    // template's name and an index from 0.
    const std::vector<Engine::GameObject*> waiting = filled->InitPool(-1, -1);
    ASSERT_EQ(waiting.size(), 2u);
    EXPECT_EQ(waiting[0]->GetName(), "Spark 0");
    EXPECT_EQ(waiting[1]->GetName(), "Spark 1");
    EXPECT_FALSE(waiting[0]->GetActiveSelf());
    // The new sizes are stored in the fields, yet no objects are added to reach 4.
    EXPECT_EQ(filled->InitPool(4, 9).size(), 2u) << "a filled pool fills once; the overrides are kept";
    EXPECT_EQ(filled->m_DefaultPoolSize, 4);
    EXPECT_EQ(filled->m_MaxPoolSize, 9);

    // Starting from 0, the first request has to grow the pool, and one step of 90 reaches the
    // maximum. With 90 even draws from three templates, the chance of missing one is negligible.
    // The first letter of a name tells its template.
    ObjectPool* growing = MakePool({"A", "B", "C"}, 0, 90, 90);
    std::set<std::string> made;
    while (Engine::GameObject* object = growing->RequestObject())
        made.insert(object->GetName().substr(0, 1));
    EXPECT_THAT(made, ElementsAre("A", "B", "C")) << "growth draws from every template, the last one too";
}

TEST_F(PoolTest, AnObjectIsQueuedOnceWhateverItsHolderDoes)
{
    // Size and maximum are both 3, so growth cannot hide an object that was lost or queued twice.
    ObjectPool* pool = MakePool({"Emoji"}, 3, 3, 1);
    Engine::GameObject* first = pool->RequestObject();
    Engine::GameObject* second = pool->RequestObject();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(pool->GetNumberAvailable(), 1);

    Engine::LogCapture log;
    pool->ReleaseObject(second);
    pool->ReleaseObject(second);
    EXPECT_EQ(pool->GetNumberAvailable(), 2) << "a second release queues nothing";
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "is released but is not handed out"));
    Engine::GameObject* stranger = Engine::GameObject::Create("Stranger");
    pool->ReleaseObject(stranger);
    EXPECT_EQ(pool->GetNumberAvailable(), 2);
    EXPECT_TRUE(stranger->GetActiveSelf()) << "an object of no pool is left alone";
    // The queue is now Emoji 2, which was never requested, then second, then first.
    pool->ReleaseObject(first);

    // Handed out in the order they came back.
    EXPECT_EQ(pool->RequestObject()->GetName(), "Emoji 2");
    EXPECT_EQ(pool->RequestObject(), second);
    EXPECT_EQ(pool->RequestObject(), first);
    EXPECT_EQ(pool->RequestObject(), nullptr);

    // Out of circulation: at once while waiting, at the release while in use.
    pool->DisableObject(first);
    pool->DisableObjectWhenReleased(first);
    pool->ReleaseObject(first);
    // Neither the repeated disabling nor the repeated release may add a second entry. None wait,
    // because the other two objects are still handed out.
    pool->ReleaseObject(first);
    EXPECT_EQ(pool->GetDisabledObjects().size(), 1u);
    EXPECT_FALSE(first->GetActiveSelf());
    EXPECT_EQ(pool->GetNumberAvailable(), 0);
    pool->EnableObject(first);
    EXPECT_EQ(pool->GetNumberAvailable(), 1) << "an enabled object waits again";
    pool->ReleaseObject(second);
    // The release raises the waiting count from 1 to 2, and disabling a waiting object takes it
    // out at once, back to 1.
    pool->DisableObject(second);
    EXPECT_EQ(pool->GetNumberAvailable(), 1);
    EXPECT_EQ(pool->GetDisabledObjects().size(), 1u);

    pool->EnableObject(second);
    // First rejoined the queue before second, so the new names ask for the opposite order and the
    // sort has to move them.
    first->SetName("beta");
    second->SetName("Alpha");
    pool->SortInactiveList();
    EXPECT_EQ(pool->RequestObject(), second) << "sorted by name regardless of case";
}

TEST_F(PoolTest, ACustomPoolHandsCopiesOutFirstInFirstOut)
{
    auto* prefab = Engine::GameObject::Create("Person")->AddComponent<PooledPerson>();
    prefab->GetGameObject()->SetActive(false);
    auto* pool = Engine::GameObject::Create("People")->AddComponent<PersonPool>();
    pool->m_PoolObjectPrefab = prefab;
    // The increment has no effect until auto-grow is switched on further down.
    pool->m_IncrementSize = 2;
    pool->InitPool(2);
    EXPECT_EQ(pool->GetNumberOfAvailableObjects(), 2);

    PooledPerson* a = pool->RequestObject();
    PooledPerson* b = pool->RequestObject();
    ASSERT_TRUE(a != nullptr && b != nullptr);
    EXPECT_EQ(a->GetGameObject()->GetName(), "Person") << "copies are named as the template";
    // The template's own counter stays 0, so a copy starting from its values reads 1 after a
    // single call.
    EXPECT_EQ(a->m_Initialized, 1) << "each copy is initialised once";
    EXPECT_TRUE(a->GetGameObject()->GetActiveSelf());
    EXPECT_EQ(pool->RequestObject(), nullptr) << "without auto-grow an empty pool answers null";

    // Returned in the reverse of the order they were handed out, so b must come back first; a
    // stack would answer a.
    pool->ReturnObject(b);
    pool->ReturnObject(a);
    pool->ReturnObject(a);
    // Queued twice, the same copy could be handed to two holders at once.
    EXPECT_EQ(pool->GetNumberOfAvailableObjects(), 2) << "a copy given back twice waits once";
    EXPECT_FALSE(a->GetGameObject()->GetActiveSelf());
    EXPECT_EQ(pool->RequestObject(), b);
    EXPECT_EQ(pool->RequestObject(), a);

    pool->m_AutoGrowPool = true;
    PooledPerson* grown = pool->RequestObject();
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown->m_Initialized, 1);
    // Both copies are out, so growth makes two: one is handed out and one waits.
    EXPECT_EQ(pool->GetNumberOfAvailableObjects(), 1) << "growth adds the increment";
}

TEST_F(PoolTest, AKeyedPoolSaysWhatWentWrongAndOnWhichMap)
{
    auto* holder = Engine::GameObject::Create("Props");
    // Kept inactive while the tables are assigned, because the pool fills when its object wakes
    // and needs them by then.
    holder->SetActive(false);
    auto* pool = holder->AddComponent<KeyValueObjectPool>();
    // Keys and templates pair up by position, and requests use the key: Popcorn, not PopcornBox.
    pool->m_PrefabsLookupTable = KeyValueObjectPool::PrefabsDictionary(
        std::vector<std::string>{"Popcorn", "Soda"}, {Template("PopcornBox"), Template("SodaCup")});
    pool->m_PrefabsPoolSizeLookupTable =
        KeyValueObjectPool::PrefabsPoolSizeDictionary(std::vector<std::string>{"Popcorn", "Soda"}, {2, 0});
    pool->m_DefaultPoolSize = 3;
    holder->SetActive(true); // fills on wake
    ASSERT_TRUE(pool->IsInitialized());
    EXPECT_EQ(pool->CountWaiting("Popcorn"), 2);
    EXPECT_EQ(pool->CountWaiting("Soda"), 3) << "a size of 0 falls back to the default";

    struct Case
    {
        const char* name;
        const char* key;
        const char* line;
    };
    for (const Case& c : std::vector<Case>{
             {"empty key", "",
              "Passed In An Empty String, Ensure Prop Name Is Set On Waypoint, In Map: Map_001"},
             {"blank key", "  ", "Passed In An Empty String"},
             {"unknown key", "Balloon",
              "Requesting Object Balloon That Doesn't Exist In KeyValue Object Pool, In Map: Map_001"}})
    {
        // A fresh capture for each case, so a line logged by an earlier case cannot satisfy this
        // one.
        Engine::LogCapture log;
        EXPECT_EQ(pool->RequestObject(c.key), nullptr) << c.name;
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, c.line)) << c.name;
    }

    Engine::LogCapture log;
    std::vector<Engine::GameObject*> boxes;
    // Two boxes wait, so the third request finds none and logs the one error, but is still
    // answered.
    for (int i = 0; i < 3; ++i)
        boxes.push_back(pool->RequestObject("Popcorn"));
    EXPECT_EQ(std::count(boxes.begin(), boxes.end(), nullptr), 0);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
    EXPECT_TRUE(
        log.Contains(Engine::LogType::Error,
                     "Ran Out Of Popcorn Objects, Increase Pool Size So We Don't Have To Instantiate at "
                     "Runtime, In Map: Map_001"));
    // The shortage added five boxes: one was handed out and four wait.
    EXPECT_EQ(pool->CountWaiting("Popcorn"), 4);
    // Activation is left to the caller here, while the other two pools hand out active objects.
    EXPECT_FALSE(boxes[0]->GetActiveSelf()) << "handed out inactive";

    Engine::GameObject* hand = Engine::GameObject::Create("Hand");
    boxes[0]->GetTransform()->SetParent(hand->GetTransform());
    boxes[0]->GetTransform()->SetLocalPosition({1, 2, 3});
    boxes[0]->GetTransform()->SetLocalEulerAngles({0, 90, 0});
    boxes[0]->GetTransform()->SetLocalScale({2, 2, 2});
    // The box's own scale of 2 under the hand's 3 makes 6 overall. Release must reset the local
    // values under the holder, as keeping the world pose would carry that 6 along.
    hand->GetTransform()->SetLocalScale({3, 3, 3});
    pool->ReleaseObject("Popcorn", boxes[0]);
    pool->ReleaseObject("Popcorn", boxes[0]);
    Engine::Transform* box = boxes[0]->GetTransform();
    EXPECT_EQ(box->GetParent(), holder->GetTransform());
    EXPECT_EQ(box->GetLocalPosition(), Engine::Vector3());
    EXPECT_NEAR(box->GetEulerAngles().y, 0.0f, 1e-4f);
    EXPECT_EQ(box->GetLocalScale(), Engine::Vector3::One()) << "the holder's scale is undone";
    EXPECT_EQ(pool->CountWaiting("Popcorn"), 5) << "released twice, queued once";
    // Four other boxes were already waiting, so a first-in, first-out queue would have answered
    // one of those.
    EXPECT_EQ(pool->RequestObject("Popcorn"), boxes[0]) << "the last one back is the next one out";

    log.Clear();
    Engine::GameObject* stray = Engine::GameObject::Create("Stray");
    pool->ReleaseObject("Balloon", stray);
    EXPECT_TRUE(log.Contains(
        Engine::LogType::Error,
        "Releasing an Object Balloon That Doesn't Exist In KeyValue Object Pool, In Map: Map_001"));
    // With an unknown key the object is not taken in, so it stays active.
    EXPECT_TRUE(stray->GetActiveSelf());
}
} // namespace
