// Decorations of a map: the objects tuning places, the weighted accessories of people, the loading
// lock, and a map without decorations.

#include "support/AssetTestWorld.h"

#include "world/DecorationsLoader.h"
#include "world/MapLoader.h"

#include "Engine/GameObject.h"
#include "Engine/Random.h"
#include "Engine/Transform.h"

#include <gmock/gmock.h>

#include <map>
#include <string>

using namespace AssetTestWorld;

namespace
{
// Runs a DecorationsLoader against a small bundle of prefabs and reads the outcome back from the
// object tree. Each case first sets the decorations id that the script answers, then starts a
// loader on a new object and pumps frames until it reports that it is loaded. Decorations are then
// expected as children of the loader's own object, accessories as the first child of a person. The
// lock is watched through the MapLoader that the fixture creates, which must exist before a loader
// runs.
std::string Prefab(const std::string& name)
{
    return R"({"prefab": {"name": ")" + name + R"("}})";
}

class DecorationsTest : public AssetTest
{
protected:
    void SetUp() override
    {
        AssetTest::SetUp();
        // Only Bench, Hat and Cap exist. The cases name other assets, such as Missing and Gone, to
        // get a template that fails to load, so adding those here would defeat them.
        AddBundle("deco",
                  {{"Assets/Deco/Bench.prefab", Prefab("Bench")},
                   {"Assets/Deco/Hat.prefab", Prefab("Hat")},
                   {"Assets/Deco/Cap.prefab", Prefab("Cap")}},
                  Where::Local);
        AddLibrary();
        WriteManifest(Manifest().Mandatory({"deco"}));
        // A fatal failure here leaves SetUp at once and the test body is not run, so no case meets
        // a null m_Loader.
        ASSERT_TRUE(InitializeAndWait({}).Success);
        m_Loader = Engine::GameObject::Create("MapLoader")->AddComponent<MapLoader>();
        // A fixed seed makes draws from Engine::Random repeat from run to run, so the share checks
        // do not pass or fail by luck.
        Engine::Random::InitState(1234);
    }

    // The decorations id the script answers for the current map.
    static void AnswerDecorationsID(const std::string& id)
    {
        // The id is pasted into a quoted Python string, so it must hold no quote or backslash. The
        // lambda ignores its three arguments: the same id is answered for whatever map is asked
        // about.
        MarqueeTest::ClientTestSession::RunScript(
            "import qsdk\n"
            "qsdk.function('GetDecorationsIDForMap')(lambda data_key, tuning_key, scene: '" +
            id + "')\n");
    }

    DecorationsLoader* StartLoader()
    {
        // A new object for each loader keeps the child counts of one loader apart from another's.
        // m_Dressing is overwritten, so a case that starts several destroys the former one first.
        m_Dressing = Engine::GameObject::Create("Decorations");
        return m_Dressing->AddComponent<DecorationsLoader>();
    }

    // Frames until loading has ended; whether the lock was seen held meanwhile.
    bool LoadAndWatchLock(DecorationsLoader* loader)
    {
        bool locked = false;
        PumpUntil(
            [&]
            {
                const auto& locks = m_Loader->LoadingLocks();
                // The flag is sticky and is updated before IsLoaded is asked, so a lock seen in
                // one frame still counts after its release. A lock taken and released between two
                // checks would not be seen.
                locked =
                    locked || std::find(locks.begin(), locks.end(), DecorationsLoader::LOCK) != locks.end();
                return loader->IsLoaded();
            });
        return locked;
    }

    // The template name of the person's accessory ("" for none).
    static std::string AccessoryOf(Engine::GameObject* person)
    {
        Engine::Transform* transform = person->GetTransform();
        if (transform->GetChildCount() == 0)
            return "";
        std::string name = transform->GetChild(0)->GetGameObject()->GetName();
        // "Hat(Clone)" gives 3 from find and so "Hat"; a name without the suffix gives npos, and
        // substr then keeps the whole name.
        return name.substr(0, name.find("(Clone)"));
    }

    MapLoader* m_Loader = nullptr;
    Engine::GameObject* m_Dressing = nullptr;
};

TEST_F(DecorationsTest, PlacesEachDecorationAtItsPoseWhileHoldingTheLoadingLock)
{
    AnswerDecorationsID("spring");
    // Four entries: a full one, one whose asset is missing, one without S and one whose S is text.
    // The second leaves no child, so children 0, 1 and 2 are entries one, three and four.
    WriteTuning("decorations", R"({"spring": {"Decorations": [
        {"Asset": "Assets/Deco/Bench.prefab", "P": [1, 0, 2], "R": [0, 90, 0], "S": [2, 2, 2]},
        {"Asset": "Assets/Deco/Missing.prefab", "P": [9, 9, 9], "R": [0, 0, 0], "S": [1, 1, 1]},
        {"Asset": "Assets/Deco/Bench.prefab", "P": [-3, 0, 0], "R": [0, 0, 0]},
        {"Asset": "Assets/Deco/Bench.prefab", "P": [5, 0, 0], "S": "large"}]}})");
    DecorationsLoader* loader = StartLoader();
    EXPECT_TRUE(LoadAndWatchLock(loader)) << "the loading screen stays up while the map is dressed";
    EXPECT_TRUE(m_Loader->LoadingLocks().empty()) << "the lock is released at the end";

    Engine::Transform* placed = m_Dressing->GetTransform();
    ASSERT_EQ(placed->GetChildCount(), 3) << "a template that fails to load is skipped";
    Engine::Transform* first = placed->GetChild(0);
    EXPECT_EQ(first->GetPosition(), Engine::Vector3(1, 0, 2));
    EXPECT_NEAR(first->GetEulerAngles().y, 90.0f, 0.01f);
    EXPECT_EQ(first->GetLocalScale(), Engine::Vector3(2, 2, 2));
    EXPECT_EQ(placed->GetChild(1)->GetPosition(), Engine::Vector3(-3, 0, 0));
    EXPECT_EQ(placed->GetChild(1)->GetLocalScale(), Engine::Vector3(1, 1, 1))
        << "a decoration without a scale keeps scale 1 (zero would hide it)";
    EXPECT_EQ(placed->GetChild(2)->GetLocalScale(), Engine::Vector3(1, 1, 1)) << "an unreadable scale too";
    EXPECT_TRUE(Reported("Asset not found: Assets/Deco/Missing.prefab"));
}

// Weights 1, 3 and an entry without an asset of weight 6: about 10 %, 30 % and 60 %; an accessory
// whose template fails gives its weight to no accessory.
TEST_F(DecorationsTest, PeopleDrawAccessoriesByWeight)
{
    struct Case
    {
        const char* Name;
        const char* Accessories;
        // Expected share by template name, with "" for people who get no accessory. The shares of
        // a case add up to 1.
        std::map<std::string, double> Shares;
    };
    // In the second case the weights total 4, so Hat gets 1/4 = 0.25 and the failed entry's 3/4 =
    // 0.75 goes to no accessory. Dropping the failed entry from the total would give everyone a
    // Hat.
    const Case cases[] = {
        {"WithAnEmptyEntry",
         R"([{"Asset": "Assets/Deco/Hat.prefab", "Probability": 1}, {"Asset": "Assets/Deco/Cap.prefab",
             "Probability": 3}, {"Probability": 6}])",
         {{"Hat", 0.1}, {"Cap", 0.3}, {"", 0.6}}},
        {"WithAFailedTemplate",
         R"([{"Asset": "Assets/Deco/Hat.prefab", "Probability": 1}, {"Asset": "Assets/Deco/Gone.prefab",
             "Probability": 3}])",
         {{"Hat", 0.25}, {"", 0.75}}},
    };
    AnswerDecorationsID("party");
    for (const Case& c : cases)
    {
        WriteTuning("decorations", std::string(R"({"party": {"Decorations": [], "PeopleAccessories": )") +
                                       c.Accessories + "}}");
        DecorationsLoader* loader = StartLoader();
        LoadAndWatchLock(loader);
        // With 4000 draws the standard deviation of a 0.6 share is about 0.008, so the tolerance
        // of 0.03 is nearly four deviations wide. Fewer people would need a wider tolerance.
        const int people = 4000;
        std::map<std::string, int> counts;
        for (int i = 0; i < people; ++i)
        {
            Engine::GameObject* person = Engine::GameObject::Create("Person");
            loader->AddPeopleAccessory(person);
            ++counts[AccessoryOf(person)];
            Engine::DestroyImmediate(person);
        }
        for (const auto& [accessory, share] : c.Shares)
            EXPECT_NEAR(counts[accessory] / static_cast<double>(people), share, 0.03)
                << c.Name << " accessory '" << accessory << "'";
        // The lookup above adds a zero count for an expected name that was never drawn, so a
        // larger size here means an accessory that the case does not list.
        EXPECT_EQ(counts.size(), c.Shares.size()) << c.Name;
        Engine::DestroyImmediate(m_Dressing);
    }
}

TEST_F(DecorationsTest, PeopleWhoAskBeforeLoadingAreServedWhenItEnds)
{
    AnswerDecorationsID("hats");
    WriteTuning("decorations",
                R"({"hats": {"Decorations": [], "PeopleAccessories": [{"Asset": "Assets/Deco/Hat.prefab",
                    "Probability": 1}]}})");
    DecorationsLoader* loader = StartLoader();
    Engine::GameObject* early = Engine::GameObject::Create("Early");
    Engine::GameObject* gone = Engine::GameObject::Create("Gone");
    loader->AddPeopleAccessory(early); // before the component starts
    loader->AddPeopleAccessory(gone);
    EXPECT_EQ(loader->WaitingPeopleCount(), 2u);
    // A queued person may be destroyed before loading ends. The loader has to pass over it and
    // still serve the one left.
    Engine::DestroyImmediate(gone);
    LoadAndWatchLock(loader);
    EXPECT_EQ(AccessoryOf(early), "Hat");
    EXPECT_EQ(loader->WaitingPeopleCount(), 0u) << "the queue is dropped once loading ends";
}

// Without a decorations id nothing is loaded and no lock is taken; people waiting are served (with no
// accessory) instead of waiting for good.
TEST_F(DecorationsTest, AMapWithoutDecorationsTakesNoLockAndServesItsQueue)
{
    // The id is a blank rather than an empty text, and the expectations below need it to count as
    // no id.
    AnswerDecorationsID(" ");
    Engine::GameObject* early = Engine::GameObject::Create("Early");
    DecorationsLoader* loader = StartLoader();
    loader->AddPeopleAccessory(early);
    EXPECT_FALSE(LoadAndWatchLock(loader));
    // The optional tells "not loaded yet" from "loaded, with nothing in it". It must hold a value
    // before the next line dereferences it.
    ASSERT_TRUE(loader->PeopleAccessoryPrefabs().has_value());
    EXPECT_TRUE(loader->PeopleAccessoryPrefabs()->empty());
    EXPECT_EQ(loader->WaitingPeopleCount(), 0u);
    EXPECT_EQ(AccessoryOf(early), "");
    EXPECT_EQ(m_Dressing->GetTransform()->GetChildCount(), 0);
}
} // namespace
