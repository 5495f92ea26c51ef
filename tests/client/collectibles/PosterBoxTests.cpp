// The poster box popup on the game-screen fixture with the bundled boxes, opened as the store opens it
// (its screen id with the box product) and used by taps: the drop rates per rarity by the game's
// rounding, one or two columns of rows, the carousel's two blocks, a purchase that hands the drawn
// posters to the reward-opening screen, the tutorial's free box and a refused purchase.

#include "support/GameScreenWorld.h"

#include "collectibles/PosterBoxPopup.h"
#include "collectibles/PosterGachaPanel.h"
#include "collectibles/PosterBoxItem.h"
#include "goals/ActsManager.h"
#include "ui/ScreenIDObject.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "core/GameEvents/StoreEvents.h"
#include "events/EventsManager.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "store/Catalog.h"
#include "store/CatalogProduct.h"
#include "store/NewPurchaseButton.h"
#include "store/EStoreSection.h"
#include "store/ProductID.h"
#include "tutorials/TutorialManager.h"
#include "ui/LeftRightInfoBarScript.h"

#include "Engine/GameObject.h"
#include "Engine/Resources.h"
#include "Engine/Transform.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/GridLayoutGroup.h"
#include "Engine/UI/Text.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
std::string TextOf(const Engine::WeakRef<Engine::UI::Text>& label)
{
    return label.Get() != nullptr ? label.Get()->GetText() : std::string("<none>");
}

class PosterBoxTest : public ParkTest::GameScreenWorld
{
protected:
    void SetUp() override
    {
        GameScreenWorld::SetUp();
        if (HasFatalFailure())
            return;
        Bus().Record<GameEvents::GachaPurchasedEvent>();
        Bus().Record<GameEvents::PosterChestPurchasedFlag>();
        RunFrames(30);
    }
    void TearDown() override
    {
        TutorialManager::Instance().SetTutorial("", true);
        GameScreenWorld::TearDown();
    }

    PosterBoxPopup* Open(const std::string& productID)
    {
        const std::shared_ptr<CatalogProduct> product = Catalog::GetProduct(ProductID(productID));
        EXPECT_NE(product, nullptr) << productID;
        auto* popup = dynamic_cast<PosterBoxPopup*>(
            OpenScreen("PosterBoxPopup", {product, std::string("sale_offer"), std::string(""), std::string("template"),
                                          std::string("")}));
        EXPECT_TRUE(UntilShown("PosterBoxPopup")) << ViewText();
        return popup;
    }

    // The shown rows of the drop rates, "left=right".
    static std::vector<std::string> Rows(const PosterBoxPopup& popup)
    {
        std::vector<std::string> rows;
        for (const auto& row : popup.m_OddsEntryList)
            if (row.Get() != nullptr && row.Get()->GetGameObject()->GetActiveSelf())
                rows.push_back(TextOf(row.Get()->m_LeftLabel) + "=" + TextOf(row.Get()->m_RightLabel));
        return rows;
    }

    static std::pair<std::string, std::string> Blocks(const PosterBoxPopup& popup)
    {
        return {TextOf(popup.m_PosterInfoBlocks.at(0).m_Title), TextOf(popup.m_PosterInfoBlocks.at(1).m_Title)};
    }

    static std::int64_t PosterLevel(const std::string& poster)
    {
        return QSDK::Plugin::CallQSDKFunction(QSDK::Param("GetCollectibleData"), QSDK::Param(poster))
            .GetJSONNode()
            .Get("level")
            .GetLong();
    }
};

// The game's rates: each rarity's float share rounded (halves to even), one less when that is more than
// 0.45 above the exact share, and the rest to 100 on Common, or on Rare without a Common poster.
TEST_F(PosterBoxTest, DropRatesFollowTheGamesRoundingAndCompleteTo100)
{
    const QSDK::JSONNode posters = QSDK::JSONNode::ParseJSON(
        R"({"C1": {"catagory": "Common"}, "C2": {"catagory": "Common"}, "R": {"catagory": "Rare"},
            "L": {"catagory": "Legendary"}, "M": {"catagory": "Mythic"}, "X": {"catagory": "Other"}})");
    const struct
    {
        const char* m_Name;
        const char* m_Passes;
        float m_Mythic, m_Legendary, m_Rare, m_Common;
    } cases[] = {
        {"one pass over two common, one rare, one legendary", R"([{"probability": 100, "randomItems": ["C1", "C2", "R", "L"]}])",
         0, 25, 25, 50},
        {"three thirds: the missing 1 to Common", R"([{"probability": 100, "randomItems": ["C1", "R", "L"]}])", 0, 33, 33, 34},
        {"three thirds without Common: the missing 1 to Rare", R"([{"probability": 90, "randomItems": ["R", "L", "M"]}])",
         33, 33, 34, 0},
        {"12.52 shows 12, the rest on Common", R"([{"probability": 1252, "randomItems": ["L"]}, {"probability": 8748, "randomItems": ["C1"]}])",
         0, 12, 0, 88},
        {"12.56 shows 13", R"([{"probability": 1256, "randomItems": ["L"]}, {"probability": 8744, "randomItems": ["C1"]}])",
         0, 13, 0, 87},
        {"ids the posters lack are left out; another category counts in the total only, and Common takes the rest",
         R"([{"probability": 60, "randomItems": ["C1", "Unknown", "X"]}])", 0, 0, 0, 100},
        {"no pass entry: Rare 100", R"([])", 0, 0, 100, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        const PosterBoxPopup::DropRates rates =
            PosterBoxPopup::ComputeDropRates(QSDK::JSONNode::ParseJSON(c.m_Passes), posters);
        EXPECT_FLOAT_EQ(rates.Of("Mythic"), c.m_Mythic);
        EXPECT_FLOAT_EQ(rates.Of("Legendary"), c.m_Legendary);
        EXPECT_FLOAT_EQ(rates.Of("Rare"), c.m_Rare);
        EXPECT_FLOAT_EQ(rates.Of("Common"), c.m_Common);
        EXPECT_FLOAT_EQ(rates.Of("Other"), 0.0f);
    }
}

// The bundled boxes' rows in "Order", one column under four rarities and two from four.
TEST_F(PosterBoxTest, TheRowsOfABundledBoxAreInOrderInOneColumnOrTwo)
{
    const struct
    {
        const char* m_Box;
        std::vector<std::string> m_Rows;
        int m_Columns;
    } boxes[] = {
        {"Gacha_Posters_Basic", {"Mythic=3%", "Legendary=12%", "Rare=25%", "Common=60%"}, 2},
        {"Gacha_Posters_Rookie", {"Legendary=10%", "Rare=50%", "Common=40%"}, 1},
        {"Gacha_Posters_Expert", {"Mythic=50%", "Legendary=25%", "Rare=25%"}, 1},
    };
    for (const auto& box : boxes)
    {
        SCOPED_TRACE(box.m_Box);
        PosterBoxPopup* popup = Open(box.m_Box);
        ASSERT_NE(popup, nullptr);
        EXPECT_FALSE(popup->m_DropRatesPanel.Get()->GetActiveSelf()) << "hidden until asked for";
        ASSERT_TRUE(TapRegistered("Popups/PosterBoxPopup/DropRates")) << ViewText();
        EXPECT_TRUE(popup->m_DropRatesPanel.Get()->GetActiveSelf());
        EXPECT_EQ(Rows(*popup), box.m_Rows);
        EXPECT_EQ(popup->m_Grid.Get()->GetConstraintCount(), box.m_Columns);
        ASSERT_TRUE(TapRegistered("Popups/PosterBoxPopup/HideDropRates")) << ViewText();
        EXPECT_FALSE(popup->m_DropRatesPanel.Get()->GetActiveSelf());
        ASSERT_TRUE(TapRegistered("Popups/PosterBoxPopup/Close"));
        ASSERT_TRUE(FramesUntil([] { return !ScreenShown("PosterBoxPopup"); }, 120));
        EXPECT_TRUE(popup->PosterList().empty()) << "the carousel list is cleared on close";
        RunFrames(30);
    }
}

// The carousel over A, B, C: A and B, then B and C, then C and A, then A and B; SetBothPosters shows
// the current one in both blocks.
TEST_F(PosterBoxTest, TheCarouselShowsTwoPostersAndWrapsAround)
{
    PosterBoxPopup* popup = Open("Gacha_Posters_Expert");
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->PosterList().size(), 3u);
    const std::string a = popup->PosterList()[0].m_TitleText;
    const std::string b = popup->PosterList()[1].m_TitleText;
    const std::string c = popup->PosterList()[2].m_TitleText;
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    using Pair = std::pair<std::string, std::string>;
    EXPECT_EQ(Blocks(*popup), (Pair{a, b})) << "shown at the push";
    const Pair next[] = {{b, c}, {c, a}, {a, b}};
    for (const Pair& shown : next)
    {
        popup->SetCurrentPoster();
        EXPECT_EQ(Blocks(*popup), shown);
    }
    popup->SetBothPosters();
    EXPECT_EQ(Blocks(*popup), (Pair{b, b}));
}

// A bought box closes the popup and hands its three drawn posters to the reward-opening screen; the
// team's poster levels follow the copies drawn.
TEST_F(PosterBoxTest, APurchaseOpensTheRewardScreenWithTheDrawnPosters)
{
    RunCommand("team['Currencies']['Premium'] = 200");
    PosterBoxPopup* popup = Open("Gacha_Posters_Basic");
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->PurchaseCost().has_value());
    EXPECT_EQ(popup->PurchaseCost()->ToString(), Catalog::GetProduct(ProductID("Gacha_Posters_Basic"))->CurrentCost().ToString());
    ASSERT_TRUE(TapRegistered("Popups/PosterBoxPopup/Buy")) << ViewText();
    ASSERT_TRUE(FramesUntil([this] { return Bus().Count<GameEvents::GachaPurchasedEvent>() > 0; }, 120));
    const GameEvents::GachaPurchasedEvent purchased = Bus().Records<GameEvents::GachaPurchasedEvent>()[0];
    EXPECT_EQ(purchased.m_GachaID, "Gacha_Posters_Basic");
    ASSERT_EQ(purchased.m_rewardData.GetChildCount(), 3);
    EXPECT_EQ(Bus().Count<GameEvents::PosterChestPurchasedFlag>(), 1u);
    std::map<std::string, int> copies;
    for (std::int64_t i = 0; i < 3; ++i)
        ++copies[purchased.m_rewardData.Get(i).GetString()];
    ASSERT_TRUE(FramesUntil([] { return !ScreenShown("PosterBoxPopup"); }, 120));
    ASSERT_TRUE(UntilShown("GachaScreen")) << ViewText();
    ASSERT_TRUE(TapThroughRewards()) << ViewText();
    for (const auto& [poster, count] : copies)
        EXPECT_EQ(PosterLevel(poster), count == 3 ? 2 : 1) << poster << " x" << count;
}

// While the collectibles tutorial is current the box is the free tutorial box: it shows the free
// label and buys "Gacha_Posters_Tutorial" with no premium at all.
TEST_F(PosterBoxTest, DuringTheCollectiblesTutorialTheBoxIsFree)
{
    RunCommand("team['Currencies']['Premium'] = 0");
    // The tutorial made current as its step does; its own popup (the tutorial layer) is set aside so that
    // the box can be tapped.
    TutorialManager::Instance().SetTutorial("Tutorial_Collectibles", true);
    RunFrames(30);
    if (Engine::GameObject* layer = Engine::GameObject::Find("Tutorials"))
        layer->SetActive(false);
    PosterBoxPopup* popup = Open("Gacha_Posters_Basic");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextOf(popup->m_PurchaseButton.Get()->m_PriceLabel), "FREE");
    ASSERT_TRUE(TapRegistered("Popups/PosterBoxPopup/Buy")) << ViewText();
    ASSERT_TRUE(FramesUntil([this] { return Bus().Count<GameEvents::GachaPurchasedEvent>() > 0; }, 120));
    const GameEvents::GachaPurchasedEvent purchased = Bus().Records<GameEvents::GachaPurchasedEvent>()[0];
    EXPECT_EQ(purchased.m_GachaID, "Gacha_Posters_Tutorial");
    EXPECT_EQ(purchased.m_rewardData.GetChildCount(), 3);
}

// A purchase the scripts refuse closes the popup and raises nothing.
TEST_F(PosterBoxTest, ARefusedPurchaseClosesThePopupAndRaisesNothing)
{
    RunCommand("team['Currencies']['Premium'] = 200");
    RunScript("from features import store\n"
              "store.product_rule('Gacha_Posters_Basic')(lambda team, product_id: 'refused for the test')\n");
    struct Unregister
    {
        ~Unregister() { PosterBoxTest::RunScript("from features import store\nstore._product_rules.pop('Gacha_Posters_Basic', None)\n"); }
    } unregister;
    ASSERT_NE(Open("Gacha_Posters_Basic"), nullptr);
    ASSERT_TRUE(TapRegistered("Popups/PosterBoxPopup/Buy")) << ViewText();
    ASSERT_TRUE(FramesUntil([] { return !ScreenShown("PosterBoxPopup"); }, 120));
    RunFrames(30);
    EXPECT_EQ(Bus().Count<GameEvents::GachaPurchasedEvent>(), 0u);
    EXPECT_EQ(Bus().Count<GameEvents::PosterChestPurchasedFlag>(), 0u);
    EXPECT_FALSE(ScreenShown("GachaScreen"));
}
// The store's older panel of the three boxes: hidden before the collectibles tutorial; then each box by
// its acts threshold, every box while acts are disabled; a selected box opens the popup on its product.
TEST_F(PosterBoxTest, ThePanelOffersTheBoxesByActsAndEveryBoxWhileActsAreDisabled)
{
    Engine::GameObject* root = Engine::GameObject::Create("PosterPanel");
    root->AddComponent<Engine::UI::RectTransform>();
    auto* panel = root->AddComponent<PosterGachaPanel>();
    const auto box = [&](const char* name, Engine::WeakRef<Engine::GameObject>& group, Engine::WeakRef<Engine::UI::Text>& label,
                         Engine::WeakRef<Engine::UI::Text>& cost)
    {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->GetTransform()->SetParent(root->GetTransform());
        object->AddComponent<Engine::UI::RectTransform>();
        group = object;
        for (auto* field : {&label, &cost})
        {
            Engine::GameObject* child = Engine::GameObject::Create("Label");
            child->GetTransform()->SetParent(object->GetTransform());
            child->AddComponent<Engine::UI::RectTransform>();
            *field = child->AddComponent<Engine::UI::Text>();
        }
    };
    box("Rookie", panel->m_RegularBox, panel->m_RegularBoxName, panel->m_RegularBoxCost);
    box("Basic", panel->m_PremiumBox, panel->m_PremiumBoxName, panel->m_PremiumBoxCost);
    box("Expert", panel->m_ExpertBox, panel->m_ExpertBoxName, panel->m_ExpertBoxCost);
    panel->m_FreeLocID = "FREE";
    panel->m_GachaOdds = Engine::Resources::Load<ScreenIDObject>("ui/ids/PosterBoxPopup");
    const auto offered = [&]
    {
        std::vector<std::string> names;
        for (const auto* group : {&panel->m_RegularBox, &panel->m_PremiumBox, &panel->m_ExpertBox})
            if (group->Get()->GetActiveSelf())
                names.push_back(group->Get()->GetName());
        return names;
    };

    panel->Initialize();
    EXPECT_FALSE(root->GetActiveSelf()) << "before the collectibles tutorial";

    RunCommand("team.setdefault('Tutorial', {}).setdefault('Completed', {})['Tutorial_Collectibles'] = 1");
    ActsManager::Initialize();
    ASSERT_TRUE(ActsManager::IsEnabled());
    ASSERT_EQ(ActsManager::AllCompletedActsCount(), 0);
    panel->Initialize();
    EXPECT_TRUE(root->GetActiveSelf());
    EXPECT_EQ(offered(), (std::vector<std::string>{"Rookie"})) << "Basic needs 1 act, Expert 3";
    EXPECT_EQ(TextOf(panel->m_RegularBoxName), "Rookie poster box");
    EXPECT_EQ(TextOf(panel->m_RegularBoxCost), Catalog::GetProduct(ProductID("Gacha_Posters_Rookie"))->CurrentCost().ToString());

    ActsManager::Disable();
    panel->Initialize();
    EXPECT_EQ(offered(), (std::vector<std::string>{"Rookie", "Basic", "Expert"}));
    EXPECT_EQ(TextOf(panel->m_PremiumBoxCost), Catalog::GetProduct(ProductID("Gacha_Posters_Basic"))->CurrentCost().ToString());

    panel->OnPremiumBoxSelected();
    ASSERT_TRUE(UntilShown("PosterBoxPopup")) << ViewText();
    auto* popup = Engine::Resources::Load<ScreenIDObject>("ui/ids/PosterBoxPopup")->GetScreen<PosterBoxPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->Product(), nullptr);
    EXPECT_EQ(popup->Product()->ProductID().Bare(), "Gacha_Posters_Basic");
}
// The store's entry of a box: its localized name and price; the tutorial box during the collectibles
// tutorial sells the free tutorial product and reads free. A click opens the popup on the box.
TEST_F(PosterBoxTest, TheStoreEntryOfABoxShowsItsNameAndPriceAndTheTutorialBoxReadsFree)
{
    const auto entry = [&](const char* name)
    {
        Engine::GameObject* root = Engine::GameObject::Create(name);
        root->AddComponent<Engine::UI::RectTransform>();
        auto* item = root->AddComponent<PosterBoxItem>();
        Engine::GameObject* title = Engine::GameObject::Create("Title");
        title->GetTransform()->SetParent(root->GetTransform());
        title->AddComponent<Engine::UI::RectTransform>();
        item->m_Title = title->AddComponent<Engine::UI::Text>();
        Engine::GameObject* button = Engine::GameObject::Create("Buy");
        button->GetTransform()->SetParent(root->GetTransform());
        button->AddComponent<Engine::UI::RectTransform>();
        Engine::GameObject* price = Engine::GameObject::Create("Price");
        price->GetTransform()->SetParent(button->GetTransform());
        price->AddComponent<Engine::UI::RectTransform>();
        auto* purchase = button->AddComponent<NewPurchaseButton>();
        purchase->m_PriceLabel = price->AddComponent<Engine::UI::Text>();
        item->m_PurchaseButton = purchase;
        item->m_FreeLocID = "FREE";
        item->m_BuyScreen = Engine::Resources::Load<ScreenIDObject>("ui/ids/PosterBoxPopup");
        return item;
    };
    PosterBoxItem* expert = entry("Expert");
    expert->Initialize(ProductID("Gacha_Posters_Expert"), false);
    RunFrames(2);
    EXPECT_EQ(TextOf(expert->m_Title), "Expert poster box");
    EXPECT_EQ(expert->m_PurchaseButton.Get()->Product()->ProductID().Bare(), "Gacha_Posters_Expert");

    TutorialManager::Instance().SetTutorial("Tutorial_Collectibles", true);
    RunFrames(2);
    PosterBoxItem* basic = entry("Basic");
    basic->Initialize(ProductID("Gacha_Posters_Basic"), true);
    RunFrames(2);
    EXPECT_TRUE(basic->IsTutorialBox());
    EXPECT_EQ(TextOf(basic->m_PurchaseButton.Get()->m_PriceLabel), "FREE");
    EXPECT_EQ(basic->m_PurchaseButton.Get()->Product()->ProductID().Bare(), "Gacha_Posters_Tutorial");
    TutorialManager::Instance().SetTutorial("", true);

    expert->OnClick();
    ASSERT_TRUE(UntilShown("PosterBoxPopup")) << ViewText();
    auto* popup = Engine::Resources::Load<ScreenIDObject>("ui/ids/PosterBoxPopup")->GetScreen<PosterBoxPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Product()->ProductID().Bare(), "Gacha_Posters_Expert");
}

// The bundled panel of the three boxes, made from its prefab where the store shows it: each box's name
// and price; a tap on a box opens the popup on that box's product.
TEST_F(PosterBoxTest, TheBundledPanelShowsTheBoxesAndATapOpensTheBox)
{
    auto* prefab = Engine::Resources::Load<Engine::GameObject>("ui/prefabs/PosterGachaPanel");
    ASSERT_NE(prefab, nullptr);
    Engine::GameObject* object = Engine::Instantiate(prefab, Find("ScreenCanvas/HUD")->GetTransform());
    object->SetName("PosterGachaPanel");
    auto* panel = object->GetComponent<PosterGachaPanel>();
    ASSERT_NE(panel, nullptr);
    RunCommand("team.setdefault('Tutorial', {}).setdefault('Completed', {})['Tutorial_Collectibles'] = 1");
    ActsManager::Initialize();
    ActsManager::Disable();
    panel->Initialize();
    RunFrames(2);
    const struct
    {
        const char* Box;
        const char* Product;
        const char* Name;
    } boxes[] = {{"Rookie", "Gacha_Posters_Rookie", "Rookie poster box"},
                 {"Basic", "Gacha_Posters_Basic", "Poster box"},
                 {"Expert", "Gacha_Posters_Expert", "Expert poster box"}};
    for (const auto& box : boxes)
    {
        SCOPED_TRACE(box.Box);
        const std::string path = std::string("PosterGachaPanel/") + box.Box;
        ASSERT_TRUE(Shown(path)) << ViewText();
        EXPECT_EQ(TextAt(path + "/Name"), box.Name);
        EXPECT_EQ(TextAt(path + "/Cost"), Catalog::GetProduct(ProductID(box.Product))->CurrentCost().ToString());
    }
    ASSERT_TRUE(Tap("PosterGachaPanel/Expert")) << ViewText();
    ASSERT_TRUE(UntilShown("PosterBoxPopup")) << ViewText();
    auto* popup = Engine::Resources::Load<ScreenIDObject>("ui/ids/PosterBoxPopup")->GetScreen<PosterBoxPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->Product(), nullptr);
    EXPECT_EQ(popup->Product()->ProductID().Bare(), "Gacha_Posters_Expert");
}

// The bundled screen about where posters come from, opened by its screen id: its line, the events
// button while live events are on (leading to the events list), and the box button leading to the
// store's poster boxes; each closes the screen.
TEST_F(PosterBoxTest, TheBundledAcquireInfoLeadsToTheEventsAndToTheStoresBoxes)
{
    Bus().Record<GameEvents::GoToStoreLink>();
    ASSERT_NE(OpenScreen("PosterAcquireInfo"), nullptr);
    ASSERT_TRUE(UntilShown("PosterAcquireInfo")) << ViewText();
    EXPECT_EQ(TextAt("PosterAcquireInfo/Info"), "Posters come from poster boxes in the store and from live events.");
    const bool events = EventsManager::IsEventsEnabled() || EventsManager::IsLeaderboardEventsEnabled();
    EXPECT_EQ(Shown("PosterAcquireInfo/Events"), events);
    ASSERT_TRUE(TapRegistered("PosterAcquireInfo/Boxes")) << ViewText();
    ASSERT_TRUE(FramesUntil([] { return !ScreenShown("PosterAcquireInfo"); }, 120));
    ASSERT_EQ(Bus().Count<GameEvents::GoToStoreLink>(), 1u);
    EXPECT_EQ(Bus().Records<GameEvents::GoToStoreLink>()[0].storeSection, Store::EStoreSection::PosterChests);
    RunFrames(30);
    if (!events)
        return;
    ASSERT_NE(OpenScreen("PosterAcquireInfo"), nullptr);
    ASSERT_TRUE(UntilShown("PosterAcquireInfo")) << ViewText();
    ASSERT_TRUE(TapRegistered("PosterAcquireInfo/Events")) << ViewText();
    EXPECT_TRUE(UntilShown("EventsList")) << ViewText();
    EXPECT_FALSE(ScreenShown("PosterAcquireInfo"));
}
} // namespace
