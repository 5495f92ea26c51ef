// The boost shop on the game-screen fixture with the bundled scene, catalog and scripts: the boost
// screen opened from the HUD boost button or by its screen id, its rows, box slots and running boost;
// a box bought through its slot's button and opened by the reward-opening screen; the boost purchase
// popup opened as a store entry opens it and bought through its button.

#include "support/GameScreenWorld.h"

#include "collectibles/GachaScreen.h"
#include "core/Currency.h"
#include "core/EventManager.h"
#include "core/GameEvents/BoostEvents.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "core/GameEvents/GoalEvents.h"
#include "core/GameEvents/StoreEvents.h"
#include "economy/BoostBar.h"
#include "economy/BoostManager.h"
#include "economy/ProductionBoost.h"
#include "goals/QuestManager.h"
#include "store/Catalog.h"
#include "store/CatalogProduct.h"
#include "store/ConsumableBoostButton.h"
#include "store/ConsumableBoostPanel.h"
#include "store/EStoreSection.h"
#include "ui/BoostBarPooledList.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenBase.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIRegister.h"

#include "Engine/GameObject.h"
#include "Engine/Resources.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

constexpr const char* SCREEN = "ConsumableBoostDisplay";

class BoostShopTest : public ParkTest::GameScreenWorld
{
protected:
    void SetUp() override
    {
        GameScreenWorld::SetUp();
        if (HasFatalFailure())
            return;
        Bus().Record<GameEvents::GachaPurchasedEvent>();
        Bus().Record<GameEvents::GoToStoreLink>();
        Bus().Record<GameEvents::BoostPurchasedEvent>();
        RunFrames(1);
    }
    void PatchTuning(const std::string& root, const std::function<void(nlohmann::json&)>& patch)
    {
        const fs::path file = fs::path(PackageFolder()) / "tuning" / (root + ".json");
        nlohmann::json tuning = nlohmann::json::parse(std::ifstream(file));
        patch(tuning);
        fs::remove(file); // it may be a link into the build's package
        std::ofstream(file) << tuning.dump(2);
        Call("RetrieveTuning");
    }
    static ScreenBase* Live(const char* id)
    {
        auto* screenID = Engine::Resources::Load<ScreenIDObject>(std::string("ui/ids/") + id);
        return screenID != nullptr ? screenID->Reference() : nullptr;
    }
    static ConsumableBoostPanel* Panel()
    {
        ScreenBase* screen = Live(SCREEN);
        return screen != nullptr ? screen->GetGameObject()->GetComponent<ConsumableBoostPanel>() : nullptr;
    }
    bool OpenShop()
    {
        OpenScreen(SCREEN);
        return UntilShown(SCREEN);
    }
    // The rows of the boost list: boost id and whether the row sells it, top down.
    static std::vector<std::pair<std::string, bool>> Rows()
    {
        std::vector<std::pair<std::string, bool>> rows;
        ConsumableBoostPanel* panel = Panel();
        BoostBarPooledList* list = panel != nullptr ? panel->m_BoostList.Get() : nullptr;
        if (list == nullptr)
            return rows;
        for (int i = 0; i < list->InitializerCount(); ++i)
            if (const auto* row = dynamic_cast<const BoostBarInitializer*>(list->Initializer(i)))
                rows.emplace_back(row->BoostID, row->IsPurchasable);
        return rows;
    }
    static double Premium() { return Currency::GetCurrency(Currency::PREMIUM); }
};

// Boosts for sale come best first (multiplier, then time, then tuning order); an owned boost that is not
// for sale follows without a price; one neither sold nor owned gets no row.
TEST_F(BoostShopTest, RowsListBoostsForSaleBestFirstThenOwnedOnesWithoutAPrice)
{
    PatchTuning("boosts",
                [](nlohmann::json& t)
                {
                    t["EarningsBoosts"] = nlohmann::json::object();
                    t["EarningsBoosts"]["boost_a"] = {2, 30, "2x"};
                    t["EarningsBoosts"]["boost_b"] = {3, 10, "3x"};
                    t["EarningsBoosts"]["boost_c"] = {2, 60, "2x"};
                    t["EarningsBoosts"]["boost_d"] = {3, 10, "3x"};
                    t["EarningsBoosts"]["earnings_5x"] = {5, 120, "5x"};
                    t["EarningsBoosts"]["boost_none"] = {9, 120, "5x"};
                });
    PatchTuning("catalog",
                [](nlohmann::json& t)
                {
                    for (const char* id : {"boost_a", "boost_b", "boost_c", "boost_d"})
                    {
                        t["Products"][id] = {{"Active", true},
                                             {"Type", "Consumable"},
                                             {"Cost", {{"Premium", 5}}},
                                             {"Item", id},
                                             {"Category", "Boost"}};
                        t["Items"][id] = {{"Type", "Boost"}, {"Items", {{"Boost", 1}}}};
                    }
                    t["Products"]["earnings_5x"]["Active"] = false;
                });
    RunCommand("team['Boosts']['Stock']['earnings_5x'] = 2");
    ASSERT_TRUE(OpenShop());
    const std::vector<std::pair<std::string, bool>> expected{
        {"boost_b", true}, {"boost_d", true}, {"boost_c", true}, {"boost_a", true}, {"earnings_5x", false}};
    EXPECT_EQ(Rows(), expected);
}

// The slots look at the first two listed boxes only; a box missing from "gacha" leaves its slot to the
// next one and still counts as looked at.
TEST_F(BoostShopTest, BoxSlotsTakeTheFirstTwoListedBoxesThatExist)
{
    struct Case
    {
        const char* name;
        nlohmann::json boxes; // null: the key is absent
        std::vector<std::string> slots;
    };
    const std::vector<Case> cases{
        {"three listed", {"Boost_Box_Best", "Boost_Box_Basic", "Event_Boost_Box"}, {"Boost_Box_Best", "Boost_Box_Basic"}},
        {"first missing", {"No_Such_Box", "Boost_Box_Basic", "Boost_Box_Best"}, {"Boost_Box_Basic"}},
        {"no list", nullptr, {}},
    };
    for (const Case& c : cases)
    {
        PatchTuning("boosts",
                    [&](nlohmann::json& t)
                    {
                        if (c.boxes.is_null())
                            t.erase("EarningsBoostBoxes");
                        else
                            t["EarningsBoostBoxes"] = c.boxes;
                    });
        ASSERT_TRUE(OpenShop()) << c.name;
        ASSERT_NE(Panel(), nullptr);
        EXPECT_EQ(Panel()->PurchaseBoxProducts(), c.slots) << c.name;
        EXPECT_EQ(Shown("ConsumableBoostDisplay/Box0"), c.slots.size() > 0) << c.name;
        EXPECT_EQ(Shown("ConsumableBoostDisplay/Box1"), c.slots.size() > 1) << c.name;
        if (!c.slots.empty())
        {
            EXPECT_EQ(TextAt("ConsumableBoostDisplay/Box0/Name"),
                      LocalizationManager::Get(c.slots[0] + "_NAME"))
                << c.name;
            const std::string passes = c.slots[0] == "Boost_Box_Best" ? "3" : "2";
            EXPECT_NE(TextAt("ConsumableBoostDisplay/Box0/Description").find(">" + passes + " boosts<"),
                      std::string::npos)
                << c.name << ": " << TextAt("ConsumableBoostDisplay/Box0/Description");
        }
        Live(SCREEN)->Close();
        RunFrames(30);
    }
}

// A box slot's info button shows what the box holds: the box odds screen for that slot's box.
TEST_F(BoostShopTest, ABoxSlotsInfoButtonShowsThatBoxsOdds)
{
    ASSERT_TRUE(OpenShop());
    ASSERT_NE(Panel(), nullptr);
    ASSERT_EQ(Panel()->PurchaseBoxProducts().size(), 2U) << ViewText();
    const std::string box = Panel()->PurchaseBoxProducts()[0];
    ASSERT_TRUE(Tap("ConsumableBoostDisplay/Box0/Info")) << ViewText();
    ASSERT_TRUE(UntilShown("EventBoostGachaInfo")) << ViewText();
    EXPECT_EQ(TextAt("EventBoostGachaInfo/Header"), LocalizationManager::Get(box + "_NAME"));
    EXPECT_TRUE(Shown("EventBoostGachaInfo/Odds/Content/Bar0")) << "the box's boosts with their chances";
}

// A box bought from its slot: the reward-opening screen is told to open it and premium is spent. The
// list is rebuilt when the box opens, once however many boxes were bought before (one listener), and a
// later opening does not rebuild it again. Each rebuild reads the owned boosts once from the script.
TEST_F(BoostShopTest, ABoughtBoxRebuildsTheListOnceWhenItOpens)
{
    PatchTuning("gacha",
                [](nlohmann::json& t)
                {
                    t["Boost_Box_Best"]["probabilityData"] = {
                        {{"probability", 1}, {"randomItems", {"earnings_5x"}}}};
                });
    PatchTuning("catalog", [](nlohmann::json& t) { t["Products"]["earnings_5x"]["Active"] = false; });
    RunCommand("team['Currencies']['Premium'] = 200");
    RunCommand("team['Boosts']['Stock'].pop('earnings_5x', None)");
    ASSERT_TRUE(OpenShop());
    const std::vector<std::pair<std::string, bool>> forSale{{"earnings_3x", true}, {"earnings_2x", true}};
    ASSERT_EQ(Rows(), forSale);
    Script().Record({"GetTeamDocBoostData"});

    // One box, opened: the rebuild's reads of the owned boosts.
    ASSERT_TRUE(Tap("ConsumableBoostDisplay/Box0/Buy"));
    ASSERT_EQ(Bus().Count<GameEvents::GachaPurchasedEvent>(), 1u);
    const auto& bought = Bus().Records<GameEvents::GachaPurchasedEvent>()[0];
    EXPECT_EQ(bought.type, "boost");
    EXPECT_EQ(bought.m_GachaID, "Boost_Box_Best");
    EXPECT_EQ(bought.m_rewardData.GetChildCount(), 3);
    EXPECT_DOUBLE_EQ(Premium(), 140.0);
    ScreenBase* gacha = Live("GachaScreen");
    ASSERT_NE(gacha, nullptr);
    ASSERT_NE(gacha->UIRegister(), nullptr);
    Script().Clear();
    gacha->UIRegister()->PlayEvent(GachaScreen::BOX_OPENS);
    const std::size_t oneRebuild = Script().Calls("GetTeamDocBoostData").size();
    EXPECT_GT(oneRebuild, 0u) << "the opened box did not rebuild the list";

    // Two boxes before the opening, as a quick second tap buys them: still one rebuild.
    Panel()->PurchaseGachaBox_0();
    Panel()->PurchaseGachaBox_0();
    EXPECT_EQ(Bus().Count<GameEvents::GachaPurchasedEvent>(), 3u);
    EXPECT_DOUBLE_EQ(Premium(), 20.0);
    Script().Clear();
    gacha->UIRegister()->PlayEvent(GachaScreen::BOX_OPENS);
    EXPECT_EQ(Script().Calls("GetTeamDocBoostData").size(), oneRebuild) << "one rebuild for the boxes bought";
    const std::vector<std::pair<std::string, bool>> opened{
        {"earnings_3x", true}, {"earnings_2x", true}, {"earnings_5x", false}};
    EXPECT_EQ(Rows(), opened);

    Script().Clear();
    gacha->UIRegister()->PlayEvent(GachaScreen::BOX_OPENS);
    EXPECT_TRUE(Script().Calls("GetTeamDocBoostData").empty()) << "the listener of the opened box was kept";
}

// A box the player cannot afford, or whose purchase answer lacks "success", changes nothing.
TEST_F(BoostShopTest, AnUnaffordableOrUnansweredBoxChangesNothing)
{
    struct Case
    {
        const char* name;
        int premium;
        const char* script; // replaces the purchase command; null keeps it
    };
    const std::vector<Case> cases{
        {"unaffordable", 10, nullptr},
        {"no success", 100, "@qsdk.command\ndef CommandPurchaseProduct(product_id):\n    return {'Reason': 'x'}\n"},
    };
    for (const Case& c : cases)
    {
        RunCommand("team['Currencies']['Premium'] = " + std::to_string(c.premium));
        if (c.script != nullptr)
            RunScript(c.script);
        ASSERT_TRUE(OpenShop()) << c.name;
        Bus().Clear();
        ASSERT_TRUE(Tap("ConsumableBoostDisplay/Box0/Buy")) << c.name;
        RunFrames(5);
        EXPECT_EQ(Bus().Count<GameEvents::GachaPurchasedEvent>(), 0u) << c.name;
        EXPECT_DOUBLE_EQ(Premium(), c.premium) << c.name;
        EXPECT_FALSE(ScreenShown("GachaScreen")) << c.name;
        // The price button itself offers the premium store for a cost the player lacks.
        if (c.script == nullptr && UntilShown("InsufficientCurrencyPopup", 120))
        {
            ASSERT_TRUE(Tap("InsufficientCurrencyPopup/Buttons/No")) << c.name;
            RunFrames(30);
        }
    }
}

// The running boost: its multiplier and clock timer while it runs; when its timer has elapsed the panel
// shows the no-boost state on the next frame, without any event.
TEST_F(BoostShopTest, AnExpiredBoostSwitchesThePanelToNoBoostOnTheNextFrame)
{
    RunCommand("team['Boosts']['Stock']['earnings_2x'] = 1");
    Call("CommandActivateBoost", {"earnings_2x"});
    RunFrames(2);
    ASSERT_TRUE(BoostManager::IsProdBoostActive());
    ASSERT_TRUE(OpenShop());
    RunFrames(1);
    EXPECT_TRUE(Shown("ConsumableBoostDisplay/WithBoost"));
    EXPECT_FALSE(Shown("ConsumableBoostDisplay/NoBoost"));
    EXPECT_EQ(TextAt("ConsumableBoostDisplay/WithBoost/Multiplier"), "2x Boost");
    EXPECT_EQ(TextAt("ConsumableBoostDisplay/BoostTitle"), LocalizationManager::Get("ACTIVE_BOOST"));
    EXPECT_EQ(TextAt("ConsumableBoostDisplay/Header"), LocalizationManager::Get("EARNINGS_BOOSTS"));
    EXPECT_EQ(TextAt("ConsumableBoostDisplay/WithBoost/Timer").rfind("<sprite name=\"Clock\">", 0), 0u)
        << TextAt("ConsumableBoostDisplay/WithBoost/Timer");

    Bus().Record<GameEvents::ActiveBoostRefreshEvent>();
    MoveServerTime(31 * 60);
    RunFrames(1);
    EXPECT_EQ(Panel()->CurrentBoost(), nullptr);
    EXPECT_FALSE(Shown("ConsumableBoostDisplay/WithBoost"));
    EXPECT_TRUE(Shown("ConsumableBoostDisplay/NoBoost"));
    EXPECT_EQ(TextAt("ConsumableBoostDisplay/BoostTitle"), LocalizationManager::Get("NO_BOOST"));
    EXPECT_EQ(TextAt("ConsumableBoostDisplay/NoBoost/Description"),
              LocalizationManager::Get("ACTIVATE_BOOST_INSTRUCTION"));
}

// The purchase popup: "added" only after the purchase answered success; a refused purchase tells the
// failure; without the premium the insufficient popup sends the player to the premium store.
TEST_F(BoostShopTest, ThePopupTellsAddedOnlyAfterASuccessfulPurchase)
{
    struct Case
    {
        const char* name;
        int premium;
        bool refuse;
        const char* title; // of the OK popup; null: the insufficient-currency popup
    };
    const std::vector<Case> cases{
        {"bought", 100, false, "ITEM_ADDED_TITLE"},
        {"refused", 100, true, "PURCHASE_FAILED_TITLE"},
        {"unaffordable", 3, false, nullptr},
    };
    for (const Case& c : cases)
    {
        RunCommand("team['Currencies']['Premium'] = " + std::to_string(c.premium));
        RunCommand("team['Boosts']['Stock']['earnings_2x'] = 0");
        BoostManager::RefreshProdBoosts();
        if (c.refuse)
            RunScript("@qsdk.command\ndef CommandPurchaseProduct(product_id):\n"
                      "    return {'success': False, 'Reason': 'refused'}\n");
        Bus().Clear();
        OpenScreen("ConsumablesPopup", {Catalog::GetProduct(ProductID("earnings_2x"))}, true);
        ASSERT_TRUE(UntilShown("ConsumablesPopup")) << c.name;
        EXPECT_EQ(TextAt("ConsumablesPopup/Title"), "2x Boost") << c.name;
        EXPECT_EQ(TextAt("ConsumablesPopup/Description"), LocalizationManager::Get("EARNINGSBOOSTS_DESC"))
            << c.name;
        ASSERT_TRUE(Tap("ConsumablesPopup/PurchaseButton")) << c.name;
        if (c.title == nullptr)
        {
            ASSERT_TRUE(UntilShown("InsufficientCurrencyPopup")) << c.name;
            ASSERT_TRUE(Tap("InsufficientCurrencyPopup/Buttons/Yes")) << c.name;
            RunFrames(30);
            ASSERT_EQ(Bus().Count<GameEvents::GoToStoreLink>(), 1u) << c.name;
            EXPECT_EQ(Bus().Records<GameEvents::GoToStoreLink>()[0].storeSection, Store::EStoreSection::Premium);
            EXPECT_FALSE(ScreenShown("OkPopup")) << c.name;
        }
        else
        {
            ASSERT_TRUE(UntilShown("OkPopup")) << c.name;
            EXPECT_EQ(TextAt("OkPopup/Title"), LocalizationManager::Get(c.title)) << c.name;
            ASSERT_TRUE(Tap("OkPopup/Buttons/OK")) << c.name;
            RunFrames(30);
        }
        EXPECT_EQ(Bus().Count<GameEvents::BoostPurchasedEvent>(), c.refuse || c.title == nullptr ? 0u : 1u)
            << c.name;
        EXPECT_DOUBLE_EQ(Premium(), c.title != nullptr && !c.refuse ? c.premium - 10.0 : c.premium) << c.name;
        if (ScreenBase* popup = Live("ConsumablesPopup"); popup != nullptr && popup->IsPushed())
            popup->Close();
        RunFrames(30);
    }
}

// The HUD button on a main map: hidden while main-game boosts are off or too few quests are complete,
// shown otherwise with the inactive state; its tap opens the boost screen, where a running boost then
// shows "x" and its multiplier on the button.
TEST_F(BoostShopTest, TheHudButtonShowsByTheMainGameRulesAndOpensTheShop)
{
    struct Case
    {
        const char* name;
        bool enabled;
        int minimumQuests;
        bool shown;
    };
    const int complete = QuestManager::GetTotalNumCompleteQuests();
    const std::vector<Case> cases{
        {"main-game boosts off", false, 0, false},
        {"enough quests", true, complete, true},
        {"one quest short", true, complete + 1, false},
    };
    auto* prefab = Engine::Resources::Load<Engine::GameObject>("ui/prefabs/ConsumableBoostButton");
    ASSERT_NE(prefab, nullptr);
    for (const Case& c : cases)
    {
        PatchTuning("game",
                    [&](nlohmann::json& t)
                    {
                        t["EnableBoostsInMainGame"] = c.enabled;
                        t["MinCompleteQuestsForMainGameBoosts"] = c.minimumQuests;
                    });
        // A fresh button reads the tuning as the HUD's own does when it is made.
        for (ConsumableBoostButton* old : Engine::FindObjectsOfType<ConsumableBoostButton>(true))
            Engine::DestroyImmediate(old->GetGameObject());
        Engine::GameObject* made = Engine::Instantiate(prefab, Find("ScreenCanvas/HUD")->GetTransform());
        made->SetName("ConsumableBoostButton");
        RunFrames(2);
        EXPECT_EQ(Marquee::Player::TapDriver::ShownRegistered("HUD/ConsumableBoostButton"), c.shown) << c.name;
        if (!c.shown)
            continue;
        EXPECT_TRUE(Shown("ConsumableBoostButton/Content/Inactive")) << c.name;
        ASSERT_TRUE(TapRegistered("HUD/ConsumableBoostButton")) << c.name;
        ASSERT_TRUE(UntilShown(SCREEN)) << c.name;
        RunCommand("team['Boosts']['Stock']['earnings_3x'] = 1");
        Call("CommandActivateBoost", {"earnings_3x"});
        RunFrames(3);
        EXPECT_TRUE(Shown("ConsumableBoostDisplay/WithBoost")) << "the panel follows the running boost";
        EXPECT_EQ(TextAt("ConsumableBoostButton/Content/Active/Multiplier"), "x3") << c.name;
    }
}
} // namespace
