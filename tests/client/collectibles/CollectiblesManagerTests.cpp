// CollectiblesManager on a new team of the bundled game, or of the bundled game with its tuning patched:
// the activation check and its condition sets, the pool percentage, the visual lists the park reads,
// and the catalog item and rarity rules.

#include "EconomyTestWorld.h"

#include "collectibles/CollectiblesManager.h"
#include "core/EventManager.h"
#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "simulation/SimManager.h"
#include "store/CatalogItem.h"
#include "world/MapLoader.h"

#include "Engine/LogCapture.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using Patches = std::vector<std::pair<std::string, std::string>>;

// The package's tuning with each (root, JSON merge patch) applied.
fs::path MakeTuning(const Patches& patches)
{
    // The process id keeps test processes running side by side apart, and the counter keeps the
    // tests of one process apart. The first folder of process 812 ends in "812-1", the next in
    // "812-2".
    static std::atomic<int> counter{0};
    const fs::path folder = fs::temp_directory_path() / ("marquee-collectibles-" + std::to_string(::getpid()) +
                                                          "-" + std::to_string(++counter));
    fs::create_directories(folder);
    // The patches work on copies, so the package's own tuning stays as it is for the other tests.
    for (const auto& file : fs::directory_iterator(std::string(MARQUEE_PACKAGE_DIR) + "/tuning"))
        fs::copy_file(file.path(), folder / file.path().filename());
    // Patches are applied in list order, each to the file as the one before left it, so two
    // patches of the same root add up. A root without a file here makes the parse throw: a patch
    // can change a tuning file but not add one.
    for (const auto& [root, patch] : patches)
    {
        std::ifstream in(folder / (root + ".json"));
        nlohmann::json tuning = nlohmann::json::parse(in);
        in.close();
        // A JSON merge patch merges objects key by key, replaces arrays whole and removes a key
        // whose value is null. So {"UnlockConditions": []} empties that list and leaves its
        // sibling keys alone.
        tuning.merge_patch(nlohmann::json::parse(patch));
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before the next patch or the session reads it.
        std::ofstream(folder / (root + ".json"), std::ios::trunc) << tuning.dump();
    }
    return folder;
}

// Fixture for the tests below. A derived class states its tuning as patches; GetSessionOptions
// turns them into a folder for the session, SetUp counts the two unlock records and TearDown
// deletes the folder. Calling CollectiblesManager::Initialize is left to the tests, so they can
// set cash or check counts around it.
class CollectiblesManagerWorld : public EconomyTestWorld::TeamTest
{
protected:
    // The tuning patches of the test (none: the bundled tuning).
    virtual Patches TuningPatches() const { return {}; }

    MarqueeTest::ClientTestSession::Options GetSessionOptions() const override
    {
        MarqueeTest::ClientTestSession::Options options = TeamTest::GetSessionOptions();
        const Patches patches = TuningPatches();
        // Without patches the base's options go through unchanged and no folder is made.
        if (!patches.empty())
        {
            m_Tuning = MakeTuning(patches);
            options.TuningFolder = m_Tuning.string();
        }
        return options;
    }
    void SetUp() override
    {
        // The manager's state is static and outlives a test, so it is reset before the session
        // starts and again in TearDown.
        CollectiblesManager::ResetForTests();
        TeamTest::SetUp();
        // A fatal assertion in the base's SetUp only returns from that function, so the failure
        // has to be checked here before going on.
        if (HasFatalFailure())
            return;
        // The listeners are added once the session is up, so the counts start at zero for what the
        // test itself causes.
        m_StateHandle = EventManager::AddListener<GameEvents::CollectiblesStateChanged>(
            EventManager::EventDelegate<GameEvents::CollectiblesStateChanged>(
                [this](const GameEvents::CollectiblesStateChanged&) { ++m_StateChanges; }));
        m_PosterHandle = EventManager::AddListener<GameEvents::PosterUnlockStateChanged>(
            EventManager::EventDelegate<GameEvents::PosterUnlockStateChanged>(
                [this](const GameEvents::PosterUnlockStateChanged&) { ++m_PosterChanges; }));
    }
    void TearDown() override
    {
        // The listeners capture this fixture, so they must be gone before it is destroyed;
        // otherwise a later record would write to a dead object.
        m_StateHandle.Remove();
        m_PosterHandle.Remove();
        CollectiblesManager::ResetForTests();
        TeamTest::TearDown();
        if (!m_Tuning.empty())
        {
            // With an error code, remove_all reports a failed deletion instead of throwing, so a
            // leftover folder does not fail the test.
            std::error_code error;
            fs::remove_all(m_Tuning, error);
        }
    }

    // A new "Regular" balance, announced as the game announces it.
    void SetCash(double amount)
    {
        // std::to_string writes six decimals, so 600 reaches the script as 600.000000, a float.
        RunCommand("team['Currencies']['Regular'] = " + std::to_string(amount));
        // The record carries the amount just written, so a listener and the script see the same
        // balance. A money condition in these tests is met through this call.
        EventManager::Raise(GameEvents::CurrencyUpdated(amount));
    }
    // The ID is pasted into a quoted script string, so it must not hold a single quote. The
    // manager's visual lists do not follow the grant by themselves: a test raises a collectibles
    // record afterwards.
    void Grant(const std::string& itemID)
    {
        RunCommand("from features import store; store.grant_item(team, '" + itemID + "')");
    }

    int m_StateChanges = 0;
    int m_PosterChanges = 0;

private:
    // Written by the const GetSessionOptions, hence mutable. Empty means no folder was made and
    // TearDown has nothing to delete.
    mutable fs::path m_Tuning;
    EventManager::EventListenerHandle m_StateHandle;
    EventManager::EventListenerHandle m_PosterHandle;
};

// ---- activation ------------------------------------------------------------------------------------

class CollectiblesActivationTest;

// One row of the activation table: the patch shapes the tuning before the session starts, and the
// function then plays the steps and holds the expectations.
struct ActivationCase
{
    const char* m_Name;
    const char* m_Collectibles; // merge patch of tuning "collectibles"
    std::function<void(CollectiblesActivationTest&)> m_Play;
};

// GoogleTest sets the parameter before it creates the fixture, so TuningPatches can already read
// it while the session is being set up. The using declarations make the protected members public,
// because the table's lambdas are not members of the class.
class CollectiblesActivationTest : public CollectiblesManagerWorld,
                                   public ::testing::WithParamInterface<ActivationCase>
{
protected:
    Patches TuningPatches() const override { return {{"collectibles", GetParam().m_Collectibles}}; }

public:
    using CollectiblesManagerWorld::m_PosterChanges;
    using CollectiblesManagerWorld::m_StateChanges;
    using CollectiblesManagerWorld::SetCash;
};

TEST_P(CollectiblesActivationTest, UnlocksAsTheCaseSays)
{
    // Starting from zero cash, no money condition of the table is met when the case arms its sets.
    SetCash(0);
    GetParam().m_Play(*this);
}

const ActivationCase activationCases[] = {
    {"SwitchedOff",
     R"({"global_upgrades": {"Enabled": false}, "UnlockConditions": [], "posters": {"Enabled": true,
         "UnlockConditions": []}})",
     [](CollectiblesActivationTest& t)
     {
         // Both condition lists are empty, which unlocks at once in the next case, so here it is
         // the "Enabled" switch alone that keeps the feature off.
         CollectiblesManager::Initialize();
         EXPECT_FALSE(CollectiblesManager::IsFeatureEnabled());
         EXPECT_FALSE(CollectiblesManager::IsCollectiblesActive());
         EXPECT_FALSE(CollectiblesManager::IsEnabled()) << "posters on do not unlock the feature";
         EXPECT_FALSE(CollectiblesManager::IsPostersEnabled());
         EXPECT_TRUE(CollectiblesManager::ArmedConditionIDs().empty());
         // The park loads no collectible models.
         EXPECT_FALSE(MapLoader::GetServices().IsCollectiblesFeatureEnabled());
         // The park and the simulation ask through their own services, and both must give the
         // manager's answer.
         EXPECT_FALSE(SimManager::GetServices().IsCollectiblesFeatureEnabled());
         EXPECT_EQ(t.m_StateChanges, 0);
     }},
    {"NoSetsUnlockWithoutAnEvent",
     R"({"UnlockConditions": [], "posters": {"UnlockConditions": []}})",
     [](CollectiblesActivationTest& t)
     {
         // With no set to wait for, Initialize unlocks both features on the spot and raises
         // neither record. Whoever only listens for the record does not learn of it and has to ask
         // the manager.
         CollectiblesManager::Initialize();
         EXPECT_TRUE(CollectiblesManager::IsFeatureEnabled());
         EXPECT_TRUE(CollectiblesManager::IsEnabled());
         EXPECT_TRUE(CollectiblesManager::IsPostersEnabled());
         EXPECT_TRUE(CollectiblesManager::IsLevelUpEnabled());
         EXPECT_EQ(t.m_StateChanges, 0);
         EXPECT_EQ(t.m_PosterChanges, 0);
     }},
    {"TwoSetsMetSecondFirstThenTheFirst",
     R"({"UnlockConditions": [{"MandatoryConditions": {"MoneyCondition": 1000}},
                              {"MandatoryConditions": {"MoneyCondition": 500}}],
         "posters": {"UnlockConditions": [{"MandatoryConditions": {"MoneyCondition": 2000}}]}})",
     [](CollectiblesActivationTest& t)
     {
         // Armed IDs are a prefix and the set's index in the tuning list: the 1000 set is
         // CollectiblesUnlock0 and the 500 set CollectiblesUnlock1. Posters count from zero under
         // their own prefix.
         CollectiblesManager::Initialize();
         EXPECT_FALSE(CollectiblesManager::IsEnabled());
         EXPECT_EQ(CollectiblesManager::ArmedConditionIDs(),
                   (std::vector<std::string>{"CollectiblesUnlock0", "CollectiblesUnlock1"}));
         EXPECT_EQ(CollectiblesManager::ArmedPosterConditionIDs(), (std::vector<std::string>{"PostersUnlock0"}));
         // 600 meets the 500 set but not the 1000 one. One met set is enough to unlock, and only
         // that set leaves the armed list.
         t.SetCash(600);
         EXPECT_TRUE(CollectiblesManager::IsEnabled());
         EXPECT_EQ(t.m_StateChanges, 1);
         EXPECT_EQ(CollectiblesManager::ArmedConditionIDs(), (std::vector<std::string>{"CollectiblesUnlock0"}));
         // 1500 meets the remaining 1000 set and is still short of the posters' 2000, so the
         // posters stay locked although the feature is on.
         t.SetCash(1500);
         EXPECT_EQ(t.m_StateChanges, 2) << "the first set, met later, raises the record again";
         EXPECT_TRUE(CollectiblesManager::ArmedConditionIDs().empty());
         EXPECT_FALSE(CollectiblesManager::IsPostersEnabled());
         t.SetCash(2500);
         EXPECT_TRUE(CollectiblesManager::IsPostersEnabled());
         EXPECT_EQ(t.m_PosterChanges, 1);
         EXPECT_TRUE(CollectiblesManager::ArmedPosterConditionIDs().empty());
     }},
    {"AMapSwitchReArmsTheSets",
     R"({"UnlockConditions": [{"MandatoryConditions": {"MoneyCondition": 1000}}]})",
     [](CollectiblesActivationTest& t)
     {
         // Arming is repeated four ways in this case: two direct calls and two records. The list
         // must still hold the one ID, since arming again replaces the earlier sets instead of
         // adding to them.
         CollectiblesManager::Initialize();
         // The map loader's step, then the record it raises; and a warm reboot.
         CollectiblesManager::Initialize();
         EventManager::Raise(GameEvents::MapChangedEvent());
         EventManager::Raise(GameEvents::WarmBootCompleteEvent());
         EXPECT_EQ(CollectiblesManager::ArmedConditionIDs(), (std::vector<std::string>{"CollectiblesUnlock0"}));
         EXPECT_FALSE(CollectiblesManager::IsEnabled());
         // 1200 meets the 1000 condition once. Had the sets of the earlier rounds stayed
         // registered, each would call back here and the count would pass 1.
         t.SetCash(1200);
         EXPECT_TRUE(CollectiblesManager::IsEnabled());
         EXPECT_EQ(t.m_StateChanges, 1) << "the discarded sets call back no more";
         // Unlocked: a map switch arms the feature's sets no more.
         EventManager::Raise(GameEvents::MapChangedEvent());
         EXPECT_TRUE(CollectiblesManager::ArmedConditionIDs().empty());
     }},
};

// The case name becomes part of the test name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CollectiblesActivationTest, ::testing::ValuesIn(activationCases),
                         [](const ::testing::TestParamInfo<ActivationCase>& param) { return param.param.m_Name; });

// ---- pool percentage and visuals ---------------------------------------------------------------------

class CollectiblesPoolTest : public CollectiblesManagerWorld
{
protected:
    Patches TuningPatches() const override
    {
        return {{"collectibles", R"({"global_upgrades": {"PoolPercentage": 25}})"}};
    }
};

TEST_F(CollectiblesPoolTest, APoolPercentageOf25IsTheSpawnThreshold7Point5)
{
    CollectiblesManager::Initialize();
    // The value is not the percentage itself: 25 gives 10 - 25 / 10 = 7.5, and the bundled 30
    // gives 7.0 in the next test, so a larger percentage means a lower threshold. 7.5 is exact in
    // float and double alike, so the service's double matches.
    EXPECT_FLOAT_EQ(CollectiblesManager::PoolPercentage(), 7.5f);
    EXPECT_DOUBLE_EQ(SimManager::GetServices().CollectiblePoolPercentage(), 7.5);
}

// Adds no patches, so its tests run on the bundled tuning; the class only gives them a suite name.
class CollectiblesVisualsTest : public CollectiblesManagerWorld
{
};

TEST_F(CollectiblesVisualsTest, TheListsHoldEveryModelByPathAndTheOwnedOnesByName)
{
    CollectiblesManager::Initialize();
    EXPECT_FLOAT_EQ(CollectiblesManager::PoolPercentage(), 7.0f) << "the bundled 30 %";
    const std::vector<std::string> cars{"CometCar", "Roadster", "Hearse"};
    // In this test's calls the second flag picks the owned models: false gives the full list, true
    // only what the team owns, which is nothing yet.
    EXPECT_EQ(CollectiblesManager::GetCollectibleVehiclesList(true, false), cars);
    EXPECT_EQ(MapLoader::GetServices().GetCollectibleVehicles(), cars);
    EXPECT_EQ(MapLoader::GetServices().GetCollectibleCustomers(), (std::vector<std::string>{"Pilgrim", "Astronaut"}));
    EXPECT_TRUE(CollectiblesManager::GetCollectibleVehiclesList(false, true).empty());

    // The grant takes the item ID, Car_Hearse, while the lists below answer with the model's name,
    // Hearse.
    Grant("Car_Hearse");
    // Not yet heard: the lists change on the records that announce a change.
    EXPECT_TRUE(CollectiblesManager::GetCollectibleVehiclesList(false, true).empty());
    EventManager::Raise(GameEvents::CollectibleLevelChanged());
    EXPECT_EQ(CollectiblesManager::GetCollectibleVehiclesList(false, true), (std::vector<std::string>{"Hearse"}));
    EXPECT_EQ(SimManager::GetServices().GetCollectibleVehiclesList(false, true), (std::vector<std::string>{"Hearse"}));
    EXPECT_EQ(CollectiblesManager::GetCollectibleVehicles(false, false), cars);
    EXPECT_TRUE(CollectiblesManager::GetCollectibleCustomersList(false, true).empty());

    Grant("Customer_Pilgrim_Purchase");
    // A different record than for the car: the owned lists are refreshed by a level change and by
    // a state change.
    EventManager::Raise(GameEvents::CollectiblesStateChanged());
    EXPECT_EQ(CollectiblesManager::GetCollectibleCustomers(false, true), (std::vector<std::string>{"Pilgrim"}));
}

// ---- catalog items and rarity ---------------------------------------------------------------------

class CollectiblesCatalogTest : public CollectiblesManagerWorld
{
protected:
    // "Items" is an object, so the four cars join the bundled entries; "ActiveList" is an array,
    // so these three IDs replace the bundled list. Car_Bare has neither type nor category and
    // points at the item of Car_Plain.
    Patches TuningPatches() const override
    {
        return {{"collectibles", R"({"global_upgrades": {
                    "Items": {"Car_Plain": {"type": "Levelled", "catagory": "Cars", "item_id": "Car_Plain"},
                              "Car_Shiny": {"type": "Levelled", "catagory": "Cars", "item_id": "Car_Shiny"},
                              "Car_Hollow": {"type": "Levelled", "catagory": "Cars", "item_id": "Car_Hollow"},
                              "Car_Bare": {"item_id": "Car_Plain"}},
                    "ActiveList": ["Car_Hearse", "Mythic_Dee", "Car_Plain"]}})"},
                {"catalog", R"({"Items": {
                    "Car_Plain": {"Type": "Collectible", "Items": ["Inv_Plain"]},
                    "Inv_Plain": {"Type": "Inventory", "Items": {"Inv_Plain": 1}},
                    "Car_Shiny": {"Type": "Collectible", "Items": ["Inv_Shiny"]},
                    "Inv_Shiny": {"Type": "Inventory", "Items": {"Inv_Shiny": 1}},
                    "Car_Hollow": {"Type": "Collectible"}}})"},
                {"inventory", R"({"Items": {"Inv_Plain": {"Type": "Collectible"},
                                             "Inv_Shiny": {"Type": "Collectible", "Catagory": "Sparkly"}}})"}};
    }
};

TEST_F(CollectiblesCatalogTest, ACollectiblesCatalogItemAndRarityFollowItsKind)
{
    struct Case
    {
        // The ID is the collectible's key in the tuning, which can differ from its catalog item:
        // Mythic_Dee leads to Manager_mgr_dee. A null rarity means the row does not check it.
        const char* m_ID;
        bool m_IsPoster;
        const char* m_ItemID; // "" for none
        const char* m_Type;
        const char* m_Rarity;
    };
    const Case cases[] = {
        // A purchasable: the first item of what its product sells.
        {"Car_Roadster_Purchase", false, "Inv_Car_Roadster_Purchase", "Inventory", "Common"},
        {"Customer_Pilgrim_Purchase", false, "Inv_Customer_Pilgrim_Purchase", "Inventory", "Rare"},
        // A manager: its own catalog item; the rarity of the manager it holds.
        {"Mythic_Dee", false, "Manager_mgr_dee", "Manager", "Mythic"},
        // A levelled car and a poster: the first item of their item.
        {"Car_Hearse", false, "Inv_Car_Hearse", "Inventory", "Legendary"},
        {"Poster_Haunted", true, "Inv_Poster_Haunted", "Inventory", nullptr},
        // An inventory item without "Catagory", and one of an unknown rarity.
        {"Car_Plain", false, "Inv_Plain", "Inventory", "Common"},
        {"Car_Shiny", false, "Inv_Shiny", "Inventory", "Common"},
        // A catalog item without "Items": no item.
        {"Car_Hollow", false, "", "", "Common"},
    };
    // The capture spans the whole loop, so the two warnings checked after it may come from either
    // lookup of their row.
    Engine::LogCapture log;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_ID);
        const std::shared_ptr<CatalogItem> item = CollectiblesManager::GetCatalogItem(c.m_ID, c.m_IsPoster);
        if (*c.m_ItemID == '\0')
        {
            EXPECT_EQ(item, nullptr);
        }
        else
        {
            // The lines below dereference the item, so a missing one has to end the test here.
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->ItemID(), c.m_ItemID);
            EXPECT_EQ(item->Type(), c.m_Type);
        }
        if (c.m_Rarity != nullptr)
        {
            EXPECT_EQ(CollectiblesManager::GetCollectibleRarity(c.m_ID), c.m_Rarity);
        }
    }
    // An unknown rarity falls back to "Common", and the warning names the value that was not
    // recognised.
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "Sparkly"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "Car_Hollow"));
    // This lookup starts from the item ID, not the collectible's key: the manager is asked for as
    // Manager_mgr_dee, where the table used Mythic_Dee.
    EXPECT_EQ(CollectiblesManager::GetCollectibleItemRarity("Car_Hearse"), "Legendary");
    EXPECT_EQ(CollectiblesManager::GetCollectibleItemRarity("Manager_mgr_dee"), "Mythic");
    // No "type" and no "catagory": levelled, with a warning.
    log.Clear();
    // The log was cleared just before, so the warning must come from this call. The entry is still
    // resolved, by way of its item_id.
    ASSERT_NE(CollectiblesManager::GetCatalogItem("Car_Bare", false), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "Car_Bare"));
}

TEST_F(CollectiblesCatalogTest, TheItemIDSearchReadsOnlyTheActiveList)
{
    // The search compares the "item_id" of the active entries, so Manager_mgr_dee below finds the
    // entry whose key is Mythic_Dee. A failed search gives a node that equals nullptr.
    const QSDK::JSONNode hearse = CollectiblesManager::GetGlobalUpgradeTuningWithItemID("Car_Hearse");
    ASSERT_NE(hearse, nullptr);
    EXPECT_EQ(hearse.Get("catagory").GetString(), "Cars");
    EXPECT_EQ(CollectiblesManager::GetGlobalUpgradeTuningWithItemID("Manager_mgr_dee").Get("catagory").GetString(),
              "Managers");
    // In "Items" but not in "ActiveList".
    EXPECT_EQ(CollectiblesManager::GetGlobalUpgradeTuningWithItemID("Car_Roadster_Purchase"), nullptr);
    EXPECT_EQ(CollectiblesManager::GetGlobalUpgradeTuningWithItemID("Nothing"), nullptr);
}

// The script's answers, as the manager hands them on.
TEST_F(CollectiblesVisualsTest, TheScriptQuestionsAreAskedByName)
{
    // The flag says whether the ID is looked up as a poster, so the same car gives opposite
    // answers.
    EXPECT_TRUE(CollectiblesManager::CanPurchaseCollectible("Car_Roadster_Purchase", false));
    EXPECT_FALSE(CollectiblesManager::CanPurchaseCollectible("Car_Roadster_Purchase", true)) << "not a poster";
    EXPECT_EQ(CollectiblesManager::GetCollectibleType("Poster_Space"), "posters");
    EXPECT_EQ(CollectiblesManager::GetRewardCollectibleID("Poster_Haunted"), "Car_Hearse");
    Grant("Poster_Space");
    // One grant makes level 1. No record is raised in between, unlike for the visual lists, so
    // this answer must come from the script's current state.
    EXPECT_EQ(CollectiblesManager::GetInventoryData("Poster_Space").Get("level").GetLong(), 1);
}
} // namespace
