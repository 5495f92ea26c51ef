// The older main menu's store screen on the booted game, as the game opens it: by a store link (answered
// only while the game runs the older main menu) or by its own screen id, then tapped through its quick
// links. The older menu is chosen the way the game's tuning chooses it: "game"."MainScene" names another
// scene than the newer menu's.

#include "support/StoreSession.h"

#include "core/EventManager.h"
#include "core/GameEvents/BoostEvents.h"
#include "core/GameEvents/OfferEvents.h"
#include "core/GameEvents/StoreEvents.h"
#include "economy/GoldDropManager.h"
#include "offers/PiggyBankPanel.h"
#include "offers/SalesOffersManager.h"
#include "offers/SpecialOfferPanel.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "qsdkplugin/TestControl.h"
#include "store/Catalog.h"
#include "store/EStoreSection.h"
#include "store/NewStore.h"
#include "store/ProductID.h"
#include "store/Store.h"
#include "store/TapjoyButton.h"
#include "ui/ScreenIDObject.h"

#include "Engine/GameObject.h"
#include "Engine/Resources.h"
#include "Engine/SceneManager.h"
#include "Engine/Transform.h"
#include "Engine/UI/GridLayoutGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ViewTree.h"

#include "Services/Offerwall.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace StoreTest
{
namespace
{
using Store::EStoreSection;

// The package's tuning root with one text replaced (the root as shipped when the text is absent).
std::string PackageTuning(const std::string& root, const std::string& from, const std::string& to)
{
    std::ifstream file(std::string(MARQUEE_PACKAGE_DIR) + "/tuning/" + root + ".json");
    std::stringstream text;
    text << file.rdbuf();
    std::string json = text.str();
    if (const std::size_t at = json.find(from); at != std::string::npos)
        json.replace(at, from.size(), to);
    return json;
}

const char* const kNewerMenu = R"("MainScene": "MainMenuRedux")";
const char* const kOlderMenu = R"("MainScene": "MainMenu")";

ScreenIDObject* OldStoreID()
{
    return Engine::Resources::Load<ScreenIDObject>("ui/ids/OldStore");
}

Store::Store* OldStore()
{
    ScreenIDObject* id = OldStoreID();
    return id != nullptr ? id->GetScreen<Store::Store>() : nullptr;
}

std::string Dump()
{
    return Engine::UI::ViewTree::Capture().ToString();
}

// The panel of the content at that name ("SpecialOffers", "Posters", ...).
Engine::GameObject* Panel(const std::string& name)
{
    Store::Store* store = OldStore();
    Engine::Transform* panel =
        store != nullptr ? store->GetGameObject()->GetTransform()->Find("Scroll/Viewport/Content/" + name)
                         : nullptr;
    return panel != nullptr ? panel->GetGameObject() : nullptr;
}

bool HighlightShown(const std::string& link)
{
    const Engine::UI::ViewTree tree = Engine::UI::ViewTree::Capture();
    const Engine::UI::ViewNode* node =
        tree.Find("Store/QuickLinks/" + link + "/HighlightContainer/Highlight");
    return node != nullptr && node->Visible;
}

constexpr const char* RESIZE = "Store/Scroll/Viewport/Content/DailyReward/Resize";

// The object is shown (active), in view or scrolled out of it.
bool Shown(const std::string& viewPath)
{
    const Engine::UI::ViewTree tree = Engine::UI::ViewTree::Capture();
    const Engine::UI::ViewNode* node = tree.Find(viewPath);
    return node != nullptr && node->Active;
}

Engine::Rect ScreenRectOf(const std::string& viewPath)
{
    const Engine::UI::ViewTree tree = Engine::UI::ViewTree::Capture();
    const Engine::UI::ViewNode* node = tree.Find(viewPath);
    return node != nullptr ? node->ScreenRect : Engine::Rect{};
}

template <class T> std::vector<T*> Entries(const std::string& panel, const std::string& list)
{
    std::vector<T*> out;
    Engine::GameObject* object = Panel(panel);
    Engine::Transform* parent = object != nullptr ? object->GetTransform()->Find(list) : nullptr;
    for (int i = 0; parent != nullptr && i < parent->GetChildCount(); ++i)
        if (T* entry = parent->GetChild(i)->GetGameObject()->GetComponent<T>())
            out.push_back(entry);
    return out;
}

// The older main menu's own scene is not in the package: under its name the game loads the newer
// menu's scene, whose screens hold both stores, so only the tuning tells the two menus apart.
class OldStoreSession : public StoreSession
{
protected:
    Options MenuOptions(const char* mainScene,
                        std::vector<std::pair<std::string, std::string>> tuning = {}) const
    {
        Options options;
        // A "game" root given here already names its menu.
        bool game = false;
        for (const auto& root : tuning)
            game = game || root.first == "game";
        if (!game)
            tuning.emplace_back("game", PackageTuning("game", kNewerMenu, mainScene));
        options.Tuning = std::move(tuning);
        options.Boot = false;
        return options;
    }
    void SetUp() override
    {
        StoreSession::SetUp();
        if (HasFatalFailure())
            return;
        Engine::SceneManager::RegisterSceneBuilder(
            "MainMenu", [](Engine::Scene)
            { Engine::SceneManager::LoadSceneAsync("MainMenuRedux", Engine::LoadSceneMode::Additive); });
        ASSERT_TRUE(Boot());
    }
    void TearDown() override
    {
        Engine::SceneManager::UnregisterSceneBuilder("MainMenu");
        StoreSession::TearDown();
    }
    bool Open(const ScreenInitInfo& arguments)
    {
        OldStoreID()->Show(arguments);
        return PumpUntil([] { return ShownPopup("OldStore"); });
    }
    bool Close()
    {
        PumpUntil([this] { return CheckTapRegistered("OldStore/Close").Pressable; }, 120);
        if (!TapRegistered("OldStore/Close"))
            return false;
        return PumpUntil([] { return !OldStore()->IsPushed(); });
    }
};

// ---- which store answers a link ---------------------------------------------------------------------

struct MenuCase
{
    const char* name;
    const char* mainScene;
    bool olderAnswers;
};

class OldStoreLinkTest : public OldStoreSession, public ::testing::WithParamInterface<MenuCase>
{
protected:
    Options GetStoreOptions() const override { return MenuOptions(GetParam().mainScene); }
};

// Exactly one of the two stores answers a store link: the newer one under the newer menu, the older one
// otherwise, which opens at the linked panel.
TEST_P(OldStoreLinkTest, OnlyTheStoreOfTheMenuInUseAnswersALink)
{
    const MenuCase& c = GetParam();
    EventManager::Raise(GameEvents::GoToStoreLink(EStoreSection::Premium));
    ASSERT_TRUE(PumpUntil([] { return ShownPopup("OldStore") || ShownPopup("Store"); })) << Dump();
    Frames(30);
    EXPECT_EQ(ShownPopup("OldStore"), c.olderAnswers) << Dump();
    EXPECT_EQ(ShownPopup("Store"), !c.olderAnswers);
    ASSERT_NE(OldStore(), nullptr);
    EXPECT_EQ(OldStore()->IsPushed(), c.olderAnswers);
    if (c.olderAnswers)
    {
        EXPECT_EQ(OldStore()->Section(), EStoreSection::Premium);
        EXPECT_EQ(OldStore()->ScrollTarget(), Panel("Premium"));
        EXPECT_EQ(OldStore()->HighlightedLink(), EStoreSection::Premium);
        EXPECT_TRUE(HighlightShown("Premium")) << Dump();
        ASSERT_TRUE(Close()) << Dump();
    }
    else
    {
        ASSERT_TRUE(TapRegistered("Store/Close")) << Dump();
        ASSERT_TRUE(PumpUntil([] { return !ShownPopup("Store"); }));
    }
    Frames(60);

    // The older store opened by its screen id: a link scrolls it only under the older menu.
    ASSERT_TRUE(Open({EStoreSection::Assistants})) << Dump();
    EventManager::Raise(GameEvents::GoToStoreLink(EStoreSection::Premium));
    Frames(2);
    EXPECT_EQ(OldStore()->ScrollTarget(), Panel(c.olderAnswers ? "Premium" : "Assistants"));
    EXPECT_EQ(HighlightShown("Premium"), c.olderAnswers) << Dump();
}

const MenuCase kMenus[] = {
    {"NewerMenu", kNewerMenu, false},
    {"OlderMenu", kOlderMenu, true},
};

INSTANTIATE_TEST_SUITE_P(Menus, OldStoreLinkTest, ::testing::ValuesIn(kMenus),
                         [](const ::testing::TestParamInfo<MenuCase>& menu)
                         { return std::string(menu.param.name); });

// ---- the older store under the older menu -----------------------------------------------------------

class OldStoreScreenTest : public OldStoreSession
{
protected:
    Options GetStoreOptions() const override { return MenuOptions(kOlderMenu); }
};

// A link while the store is up scrolls it; the quick links scroll to their panels. The poster boxes
// link lights the special offers' highlight (the poster boxes have none of their own), and the daily
// reward link goes to the special offers panel.
TEST_F(OldStoreScreenTest, QuickLinksScrollToTheirPanelAndLightTheirHighlight)
{
    ASSERT_TRUE(Open({EStoreSection::Assistants})) << Dump();
    Store::Store* store = OldStore();
    EXPECT_EQ(store->ScrollTarget(), Panel("Assistants"));
    EXPECT_TRUE(HighlightShown("Assistants")) << Dump();

    EventManager::Raise(GameEvents::GoToStoreLink(EStoreSection::CashAdvancePacks));
    EXPECT_EQ(store->ScrollTarget(), Panel("CashAdvance"));
    EXPECT_TRUE(ShownPopup("OldStore"));

    struct Case
    {
        const char* link;
        const char* panel;
        const char* highlight;
    };
    const Case cases[] = {
        {"Posters", "Posters", "SAO"},
        {"Premium", "Premium", "Premium"},
        {"DailyReward", "SpecialOffers", "SAO"},
        {"Assistants", "Assistants", "Assistants"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.link);
        ASSERT_TRUE(TapRegistered(std::string("OldStore/QuickLinks/") + c.link)) << Dump();
        Frames(2);
        EXPECT_EQ(store->ScrollTarget(), Panel(c.panel));
        for (const char* link : {"SAO", "Assistants", "Premium", "CashAdvance", "AdTokens"})
            EXPECT_EQ(HighlightShown(link), std::string(link) == c.highlight) << link << "\n" << Dump();
        // The poster boxes never get a highlight of their own.
        EXPECT_FALSE(HighlightShown("Posters"));
    }
    ASSERT_TRUE(Close()) << Dump();
}

// The pack grids space their cells by the rule: the bundled premium grid (1000 wide, 300-wide cells)
// gets 50, the ad-token grid (700 wide) 33.
TEST_F(OldStoreScreenTest, PackGridsAreSpacedByTheirWidth)
{
    struct Case
    {
        float grid;
        float cell;
        float spacing;
    };
    for (const Case c : {Case{1000, 300, 50}, Case{700, 300, 33}, Case{500, 300, 0}, Case{2000, 300, 50}})
        EXPECT_FLOAT_EQ(Store::Store::GridSpacing(c.grid, c.cell), c.spacing) << c.grid << " / " << c.cell;

    ASSERT_TRUE(Open({EStoreSection::Premium})) << Dump();
    for (const auto& [panel, spacing] : {std::pair{"Premium", 50.0f}, std::pair{"AdTokens", 33.0f}})
    {
        SCOPED_TRACE(panel);
        Engine::Transform* grid = Panel(panel)->GetTransform()->Find("Grid");
        ASSERT_NE(grid, nullptr);
        ASSERT_GT(grid->GetChildCount(), 0) << Dump();
        const Engine::Vector2 s =
            grid->GetGameObject()->GetComponent<Engine::UI::GridLayoutGroup>()->GetSpacing();
        EXPECT_FLOAT_EQ(s.x, spacing);
        EXPECT_FLOAT_EQ(s.y, spacing);
    }
    ASSERT_TRUE(Close()) << Dump();
}

// Every active piggy bank gets a panel here, also one that cannot be bought yet; the ones that can be
// bought stand first.
TEST_F(OldStoreScreenTest, ABankNotYetPurchasableStillGetsAPanelAfterThePurchasableOnes)
{
    RunScript("from features import piggy_bank\n"
              "piggy_bank.BANKS['piggy_cash'] = dict(piggy_bank.BANKS['piggy_gems'])\n");
    RunCommand("team.setdefault('PiggyBanks', {})\n"
               "team['PiggyBanks']['piggy_gems'] = {'Amount': 10, 'StartedAt': 0, 'Earned': 10}\n"
               "team['PiggyBanks']['piggy_cash'] = {'Amount': 300, 'StartedAt': 0, 'Earned': 300}\n");
    ASSERT_TRUE(Open({EStoreSection::SpecialOffers})) << Dump();
    std::vector<std::string> banks;
    for (const PiggyBankPanel* panel : Entries<PiggyBankPanel>("SpecialOffers", "List"))
        banks.push_back(panel->PiggyID());
    EXPECT_EQ(banks, (std::vector<std::string>{"piggy_cash", "piggy_gems"})) << Dump();
    ASSERT_TRUE(Close()) << Dump();
}

// Closed by its button the store shows its return screen, or, without one, the sales offer the offers
// remember; closed by the close event it shows neither.
TEST_F(OldStoreScreenTest, ThePopOutShowsTheReturnScreenOrTheRememberedOfferUnlessClosedByTheEvent)
{
    ScreenIDObject* back = Engine::Resources::Load<ScreenIDObject>("ui/ids/MarketingBoost");
    ASSERT_NE(back, nullptr);
    struct Case
    {
        const char* name;
        bool withReturnScreen;
        bool byEvent;
        bool returnShown;
        bool offerForgotten;
    };
    const Case cases[] = {
        {"return screen, closed by its button", true, false, true, false},
        {"return screen, closed by the close event", true, true, false, false},
        {"remembered offer, closed by its button", false, false, false, true},
        {"remembered offer, closed by the close event", false, true, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SalesOffersManager::SetLastDisplayedOffer("sao_gems_welcome", "Store", nullptr, nullptr);
        ScreenInitInfo arguments{EStoreSection::Default};
        if (c.withReturnScreen)
            arguments.emplace_back(back);
        ASSERT_TRUE(Open(arguments)) << Dump();
        EXPECT_EQ(OldStore()->ReturnScreen(), c.withReturnScreen ? back : nullptr);
        if (c.byEvent)
        {
            EventManager::Raise(GameEvents::CloseStoreEvent());
            ASSERT_TRUE(PumpUntil([] { return !OldStore()->IsPushed(); }));
        }
        else
            ASSERT_TRUE(Close()) << Dump();
        Frames(60);
        EXPECT_EQ(ShownPopup("MarketingBoost"), c.returnShown) << Dump();
        EXPECT_EQ(SalesOffersManager::LastDisplayedOfferID().empty(), c.offerForgotten);
        if (ShownPopup("MarketingBoost"))
        {
            back->GetScreen<ScreenBase>()->Close();
            ASSERT_TRUE(PumpUntil([] { return !ShownPopup("MarketingBoost"); }));
        }
        SalesOffersManager::SetLastDisplayedOffer("", "", nullptr, nullptr);
        Frames(60);
    }
}

// The daily reward toggles: expanding shows the expanded daily reward below the collapsed one and lays the
// section's list out again (it grows by the expanded panel); collapsing hides it and the list shrinks back.
// The push itself collapses the daily reward.
TEST_F(OldStoreScreenTest, TheDailyRewardTogglesShowTheExpandedPanelAndLayOutTheListAgain)
{
    ASSERT_TRUE(Open({EStoreSection::DailyReward})) << Dump();
    const std::string collapsed = std::string(RESIZE) + "/Collapsed";
    const std::string expanded = std::string(RESIZE) + "/Expanded";
    EXPECT_TRUE(Shown(collapsed)) << Dump();
    EXPECT_FALSE(Shown(expanded)) << "the push collapses the daily reward";
    const float collapsedHeight = ScreenRectOf(RESIZE).height;

    EventManager::Raise(GameEvents::DailyRewardsToggled(true));
    ASSERT_TRUE(Shown(expanded)) << Dump();
    EXPECT_TRUE(Shown(collapsed));
    EXPECT_GE(ScreenRectOf(RESIZE).height, collapsedHeight + ScreenRectOf(expanded).height) << Dump();
    EXPECT_LE(ScreenRectOf(expanded).YMax(), ScreenRectOf(collapsed).YMin() + 0.5f)
        << "below the collapsed one";

    EventManager::Raise(GameEvents::DailyRewardsToggled(false));
    EXPECT_FALSE(Shown(expanded));
    EXPECT_TRUE(Shown(collapsed));
    EXPECT_FLOAT_EQ(ScreenRectOf(RESIZE).height, collapsedHeight);
    ASSERT_TRUE(Close()) << Dump();
}

// The offerwall's button, shown once the offerwall has connected, stands right below the premium packs'
// grid inside the premium panel, which grows by the grid's spacing and the button; a tap opens the wall.
// The premium link scrolls the panel into view.
TEST_F(OldStoreScreenTest, TheOfferwallButtonStandsBelowThePremiumGridInsideItsPanel)
{
    ASSERT_TRUE(Open({EStoreSection::Premium})) << Dump();
    Engine::GameObject* premium = Panel("Premium");
    ASSERT_NE(premium, nullptr);
    const TapjoyButton* button = premium->GetComponentInChildren<TapjoyButton>(true);
    ASSERT_NE(button, nullptr) << "the button is made in the premium panel\n" << Dump();
    ASSERT_TRUE(button->IsShown()) << "the offerwall stand-in connects at the cold boot\n" << Dump();
    const std::string panel = "Store/Scroll/Viewport/Content/Premium";
    const std::string wall = panel + "/" + button->GetGameObject()->GetName();
    const Engine::Rect grid = ScreenRectOf(panel + "/Grid");
    const Engine::Rect offerwall = ScreenRectOf(wall);
    const Engine::Rect around = ScreenRectOf(panel);
    ASSERT_GT(offerwall.height, 0.0f) << Dump();
    EXPECT_NEAR(offerwall.YMax(), grid.YMin(), 0.5f) << "right below the grid\n" << Dump();
    // The panel's own height in the design data is 110; it grows by the grid, then by the grid's spacing
    // (50 for its width) and the button.
    EXPECT_NEAR(around.height, 110.0f + grid.height + 50.0f + offerwall.height, 0.5f) << Dump();

    ASSERT_TRUE(TapRegistered("OldStore/Offerwall")) << Dump();
    EXPECT_TRUE(PumpUntil([] { return Services::Offerwall::IsShowing(); }, 600)) << Dump();
}

class OldStoreDropCardsTest : public OldStoreSession
{
protected:
    Options GetStoreOptions() const override
    {
        return MenuOptions(
            kOlderMenu, {{"game", PackageTuning("game", kNewerMenu,
                                                std::string(kOlderMenu) + R"(, "DropCardActive": true)")}});
    }
    bool Buy(const std::string& product)
    {
        const std::size_t before = Answers().size();
        Catalog::Purchase(ProductID(product), Recorder());
        return PumpUntil([&] { return Answers().size() > before; }) && Answers().back().Success;
    }
};

// An owned drop card takes its group in place of the collapsed daily reward (the group's own copy of the
// daily reward beside the card). Expanding the card shows its expanded panel in place of the group;
// collapsing brings the group back and refreshes the store. Once the cards are gone, the next toggle
// refreshes the store once, whatever it asks; a collapse then shows the collapsed daily reward again.
TEST_F(OldStoreDropCardsTest, ACardsToggleSwapsItsGroupForItsExpandedPanelAndTheCardsGoingRefreshesOnce)
{
    ASSERT_TRUE(GoldDropManager::IsEnabled());
    ASSERT_TRUE(Buy("dropcard_week"));
    ASSERT_TRUE(Open({EStoreSection::DailyReward})) << Dump();
    const std::string single = std::string(RESIZE) + "/Single";
    const std::string expanded = std::string(RESIZE) + "/DropCardExpanded";
    EXPECT_TRUE(Shown(single + "/Owned0")) << Dump();
    EXPECT_TRUE(Shown(single + "/DailyReward/Claim"));
    EXPECT_FALSE(Shown(std::string(RESIZE) + "/Collapsed"));
    EXPECT_FALSE(Shown(expanded));

    int refreshes = 0;
    EventManager::EventListenerHandle counting = EventManager::AddListener<GameEvents::StoreRefreshEvent>(
        EventManager::EventDelegate<GameEvents::StoreRefreshEvent>([&](const GameEvents::StoreRefreshEvent&)
                                                                   { ++refreshes; }));
    const std::vector<std::string> owned = GoldDropManager::GetUniqueActiveGoldIDs();
    ASSERT_EQ(owned.size(), 1u);
    EventManager::Raise(GameEvents::DropCardToggled(owned[0], true));
    EXPECT_TRUE(Shown(expanded)) << Dump();
    EXPECT_FALSE(Shown(single));
    EXPECT_EQ(refreshes, 0);
    EventManager::Raise(GameEvents::DropCardToggled("", false));
    EXPECT_FALSE(Shown(expanded));
    EXPECT_TRUE(Shown(single + "/Owned0"));
    EXPECT_EQ(refreshes, 1) << "a collapse refreshes the store";

    RunCommand("team['GoldDrops'] = {}");
    EventManager::Raise(GameEvents::DropCardToggled("", true));
    EXPECT_EQ(refreshes, 2) << "one refresh once the cards went, whatever the toggle";
    EventManager::Raise(GameEvents::DropCardToggled("", true));
    EXPECT_EQ(refreshes, 2) << "and only once";
    EventManager::Raise(GameEvents::DropCardToggled("", false));
    counting.Remove();
    EXPECT_EQ(refreshes, 3);
    EXPECT_FALSE(Shown(single));
    EXPECT_TRUE(Shown(std::string(RESIZE) + "/Collapsed")) << "the collapsed daily reward is back";
    ASSERT_TRUE(Close()) << Dump();
}

class OldStoreSwapTest : public OldStoreSession
{
protected:
    Options GetStoreOptions() const override
    {
        return MenuOptions(kOlderMenu,
                           {{"game", PackageTuning("game", kNewerMenu,
                                                   std::string(kOlderMenu) +
                                                       R"(, "SwapGemAndCashAdvanceStoreLayout": true)")}});
    }
};

// With the swap switched on, the cash-advance panel and its quick link take the premium ones' places,
// once for the screen's life: a second push leaves them where they are.
TEST_F(OldStoreSwapTest, TheSwapPutsTheCashAdvancePanelAndLinkWhereThePremiumOnesStood)
{
    const auto place = [](const std::string& path)
    { return OldStore()->GetGameObject()->GetTransform()->Find(path)->GetSiblingIndex(); };
    for (int push = 0; push < 2; ++push)
    {
        SCOPED_TRACE(push == 0 ? "first push" : "second push");
        ASSERT_TRUE(Open({EStoreSection::Default})) << Dump();
        EXPECT_LT(place("Scroll/Viewport/Content/CashAdvance"), place("Scroll/Viewport/Content/Premium"));
        EXPECT_LT(place("QuickLinks/CashAdvance"), place("QuickLinks/Premium"));
        // The content is laid out again: the cash-advance panel stands above the premium one.
        EXPECT_GT(Engine::UI::RectTransform::Of(Panel("CashAdvance"))->GetAnchoredPosition().y,
                  Engine::UI::RectTransform::Of(Panel("Premium"))->GetAnchoredPosition().y);
        ASSERT_TRUE(Close()) << Dump();
        Frames(30);
    }
}

class OldStoreEventMapTest : public OldStoreSession
{
protected:
    Options GetStoreOptions() const override
    {
        return MenuOptions(
            kOlderMenu,
            {
                {"assistants", PackageTuning("assistants", R"("RegularAssistantsDisabledInEvents": false)",
                                             R"("RegularAssistantsDisabledInEvents": true)")},
                {"store_layout",
                 PackageTuning("store_layout", R"("EventSAO": [])", R"("EventSAO": ["sao_event_gems"])")},
                {"sales_offers",
                 PackageTuning("sales_offers", R"("DisplayLogic": {"Contexts": ["EventOffers"]})",
                               R"("DisplayLogic": {"Contexts": ["EventOffers", "Store"]})")},
            });
    }
};

// On an event map whose regular assistants are off, an assistant purchase refills the special offers
// once, and the list holds each offer once.
TEST_F(OldStoreEventMapTest, AnAssistantPurchaseRefillsTheOffersOnceWithoutDuplicates)
{
    RunCommand("team['ActiveMapData'] = dict(team['ActiveMapData'], IsEvent=True)");
    // The event's offer is started with the developer command, which the backend runs only while on.
    QSDKTest_SetDebugCommandsEnabled(1);
    QSDK::Plugin::CallQSDKFunction(QSDK::Param("DebugCommandForceTriggerSalesOffer"),
                                   QSDK::Param("sao_event_gems"), QSDK::Param("Test"));
    QSDKTest_SetDebugCommandsEnabled(0);
    ASSERT_TRUE(Open({EStoreSection::SAO})) << Dump();
    Store::Store* store = OldStore();
    const auto offers = []
    {
        std::vector<std::string> ids;
        for (const SpecialOfferPanel* panel : Entries<SpecialOfferPanel>("SpecialOffers", "List"))
            ids.push_back(panel->OfferID());
        return ids;
    };
    const std::vector<std::string> before = offers();
    ASSERT_EQ(before, std::vector<std::string>{"sao_event_gems"}) << Dump();
    const int fills = store->FillCount(EStoreSection::SAO);
    const int assistantFills = store->FillCount(EStoreSection::Assistants);

    EventManager::Raise(GameEvents::AssistantPurchasedEvent());
    EXPECT_EQ(store->FillCount(EStoreSection::SAO), fills + 1);
    EXPECT_EQ(store->FillCount(EStoreSection::Assistants), assistantFills)
        << "the assistants are not refilled";
    EXPECT_EQ(offers(), before);
    Frames(2);
    EXPECT_EQ(offers(), before);
    ASSERT_TRUE(Close()) << Dump();
}

} // namespace
} // namespace StoreTest
