// The store's sections on the booted game, as a player sees them: the store is opened as the game opens
// it (its screen id with push arguments, or a store link), and what it shows is read from the view tree:
// the parts of its list in order (hidden ones left out), each entry's title and price text, the bundles'
// caption above the offer bundles.

#include "support/StoreSession.h"

#include "collectibles/PosterBoxItem.h"
#include "core/EventManager.h"
#include "core/GameEvents/BoostEvents.h"
#include "core/GameEvents/OfferEvents.h"
#include "core/GameEvents/StoreEvents.h"
#include "economy/GoldDropManager.h"
#include "goals/ActsManager.h"
#include "offers/DailyRewardPanel.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "store/Catalog.h"
#include "store/CatalogProduct.h"
#include "store/EStoreSection.h"
#include "store/NewStore.h"
#include "store/ProductID.h"
#include "store/StorePopup.h"
#include "store/TapjoyButton.h"
#include "tutorials/TutorialManager.h"
#include "ui/ScreenIDObject.h"

#include "Services/Billing.h"
#include "Services/Offerwall.h"

#include "Engine/GameObject.h"
#include "Engine/Resources.h"
#include "Engine/UI/ViewTree.h"
#include "Engine/Transform.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace StoreTest
{
namespace
{
using Store::EStoreSection;
using Entries = std::vector<std::pair<std::string, std::string>>;

constexpr const char* CONTENT = "NewStore/Scroll/Content";

ScreenIDObject* StoreID()
{
    return Engine::Resources::Load<ScreenIDObject>("ui/ids/Store");
}

NewStore* StoreScreen()
{
    ScreenIDObject* id = StoreID();
    return id != nullptr ? id->GetScreen<NewStore>() : nullptr;
}

std::string Dump()
{
    return Engine::UI::ViewTree::Capture().ToString();
}

// The nodes right below the node at the path, in draw order; only active ones unless all.
std::vector<const Engine::UI::ViewNode*> Children(const Engine::UI::ViewTree& tree, const std::string& path,
                                                  bool all = false)
{
    std::vector<const Engine::UI::ViewNode*> out;
    const Engine::UI::ViewNode* parent = tree.Find(path);
    if (parent == nullptr)
        return out;
    for (const Engine::UI::ViewNode& node : tree.GetNodes())
        if (node.Depth == parent->Depth + 1 && node.Path.rfind(parent->Path + "/", 0) == 0 && (all || node.Active))
            out.push_back(&node);
    return out;
}

// The shown parts of the store's list, top to bottom.
std::vector<std::string> ShownParts()
{
    std::vector<std::string> names;
    const Engine::UI::ViewTree tree = Engine::UI::ViewTree::Capture();
    for (const Engine::UI::ViewNode* node : Children(tree, CONTENT))
        names.push_back(node->Name);
    return names;
}

// The text of the node at the path below the entry at nodes[at] (entries of one grid share their paths,
// so the entry's own nodes are those that follow it in draw order, deeper than it).
std::string TextBelow(const std::vector<Engine::UI::ViewNode>& nodes, std::size_t at, const std::string& relative)
{
    const std::string path = nodes[at].Path + "/" + relative;
    for (std::size_t i = at + 1; i < nodes.size() && nodes[i].Depth > nodes[at].Depth; ++i)
        if (nodes[i].Path == path)
            return nodes[i].Text;
    return "<no " + relative + ">";
}

// Each shown entry of a section's grid: its title and its price text.
Entries EntriesOf(const std::string& section, const std::string& grid = "Grid")
{
    Entries out;
    const Engine::UI::ViewTree tree = Engine::UI::ViewTree::Capture();
    const std::vector<Engine::UI::ViewNode>& nodes = tree.GetNodes();
    const Engine::UI::ViewNode* parent = tree.Find(std::string(CONTENT) + "/" + section + "/" + grid);
    if (parent == nullptr)
        return out;
    for (std::size_t i = 0; i < nodes.size(); ++i)
    {
        const Engine::UI::ViewNode& item = nodes[i];
        if (item.Depth != parent->Depth + 1 || item.Path.rfind(parent->Path + "/", 0) != 0 || !item.Active)
            continue;
        if (item.Name == "SpecialOfferPanel")
            out.emplace_back(TextBelow(nodes, i, "Name"), TextBelow(nodes, i, "Buy/Price"));
        else
            out.emplace_back(TextBelow(nodes, i, "Title"), TextBelow(nodes, i, "PurchaseButton/Price"));
    }
    return out;
}

nlohmann::ordered_json PackageTuning(const std::string& root)
{
    return nlohmann::ordered_json::parse(std::ifstream(std::string(MARQUEE_PACKAGE_DIR) + "/tuning/" + root + ".json"));
}

bool Visible(const std::string& viewPath)
{
    const Engine::UI::ViewTree tree = Engine::UI::ViewTree::Capture();
    const Engine::UI::ViewNode* node = tree.Find(viewPath);
    return node != nullptr && node->Visible;
}

// The purchase popup shown by its id, or null.
StorePopup* PopupOf(const std::string& idName)
{
    ScreenIDObject* id = Engine::Resources::Load<ScreenIDObject>("ui/ids/" + idName);
    return id != nullptr ? id->GetScreen<StorePopup>() : nullptr;
}

std::string Listing(const Entries& entries)
{
    std::string out;
    for (const auto& [title, price] : entries)
        out += "[" + title + " | " + price + "] ";
    return out;
}

class NewStoreSectionsTest : public StoreSession
{
protected:
    // The platform store's own price texts for the bundled real-money products the store shows.
    Options GetStoreOptions() const override
    {
        Options options;
        options.BeforeStart = []
        {
            for (const auto& [product, price] : {std::pair<const char*, const char*>{"gems_small", "$0.99"},
                                                 {"gems_medium", "$4.99"},
                                                 {"gems_large", "$9.99"},
                                                 {"gems_huge", "$19.99"},
                                                 {"starter_bundle", "$9.99"}})
                Services::Billing::SetPrice(std::string("com.marquee.client.") + product, price);
        };
        return options;
    }
    bool Open(const ScreenInitInfo& arguments)
    {
        StoreID()->Show(arguments);
        return PumpUntil([] { return ShownPopup("Store"); });
    }
    bool CloseStore()
    {
        StoreScreen()->Close();
        return PumpUntil([] { return !StoreScreen()->IsPushed(); }) && (Frames(30), true);
    }
    // The offer runs for an hour from now, as if it had been triggered.
    void RunOffer(const std::string& offer)
    {
        RunCommand("team.setdefault('sales_offers', {})['" + offer +
                   "'] = {'expires': qsdk.now() + 3600, 'displays': 0}");
    }
    // The day the daily reward stands at, from the team.
    std::int64_t DailyIndex()
    {
        RunScript("import qsdk\n@qsdk.function\ndef TestDailyRewardIndex(*a):\n"
                  "    return qsdk.team().get('DailyRewards', {}).get('index', 0)\n");
        return QSDK::Plugin::CallQSDKFunction(QSDK::Param("TestDailyRewardIndex")).GetLong();
    }
    // A tap on the registered element once a tap there presses it (a popup that went leaves its touch
    // blocker until its fade is over).
    bool TapWhenPressable(const std::string& registryPath)
    {
        PumpUntil([&] { return CheckTapRegistered(registryPath).Pressable; }, 120);
        return TapRegistered(registryPath);
    }
    bool ClosePopup(const std::string& idName)
    {
        PumpUntil([&] { return CheckTapRegistered("Popups/" + idName + "/Close").Pressable; }, 120);
        return TapRegistered("Popups/" + idName + "/Close") &&
               PumpUntil([&] { return !ShownPopup(idName); }) && (Frames(30), true);
    }
    void CompleteCollectiblesTutorial()
    {
        RunCommand("team.setdefault('Tutorial', {}).setdefault('Completed', {})['Tutorial_Collectibles'] = 1");
    }
};

// The bundled store as a new player's second session opens it: the sections in "SectionLayout" order
// with the offer bundle and its caption above them, each entry with its title and price (real-money
// prices as the platform store gives them, the others as cost texts without decimals).
TEST_F(NewStoreSectionsTest, TheBundledStoreListsItsSectionsInLayoutOrderWithEachEntrysTitleAndPrice)
{
    CompleteCollectiblesTutorial();
    RunOffer("sao_starter_bundle");
    RunOffer("sao_gems_welcome");
    ASSERT_TRUE(Open({EStoreSection::Default})) << Dump();

    const std::vector<std::string> expected{
        "BundleHeader", "SpecialOfferBundleItem", "DailyRewards", "DropCards", "Assistants",
        "PosterBoxes",  "Collectibles",           "Consumables",  "GemPacks",  "CashAdvance",
        "AdTokens"};
    EXPECT_EQ(ShownParts(), expected) << Dump();
    EXPECT_EQ(TextAt(std::string(CONTENT) + "/BundleHeader/Title"), "Downtown bundles");
    EXPECT_EQ(TextAt(std::string(CONTENT) + "/BundleHeader/Timer"), "Limited-time bundles");
    EXPECT_EQ(TextAt(std::string(CONTENT) + "/SpecialOfferBundleItem/Frame/Title"), "Starter Bundle");
    EXPECT_EQ(TextAt(std::string(CONTENT) + "/SpecialOfferBundleItem/Frame/Panel/Price"), "$9.99");

    const struct
    {
        const char* section;
        const char* grid;
        Entries entries;
    } sections[] = {
        {"DropCards", "Offers", {{"Bag of Gems", "$4.99"}}},
        {"PosterBoxes", "Grid", {{"Rookie poster box", "<sprite name=\"Regular\">5,000"}}},
        {"Collectibles",
         "Grid",
         {{"Pilgrim", "<sprite name=\"Premium\">30"},
          {"Comet Car", "<sprite name=\"Premium\">60"},
          {"Roadster", "<sprite name=\"Regular\">2,000"}}},
        {"Consumables",
         "Grid",
         {{"2x Boost", "<sprite name=\"Premium\">10"},
          {"3x Boost", "<sprite name=\"Premium\">20"},
          {"5x Boost", "<sprite name=\"Premium\">40"}}},
        {"GemPacks",
         "Grid",
         {{"Handful of Gems", "$0.99"}, {"Bag of Gems", "$4.99"}, {"Chest of Gems", "$9.99"}, {"Vault of Gems", "$19.99"}}},
        {"CashAdvance",
         "Grid",
         {{"Cash Advance", "<sprite name=\"Premium\">20"},
          {"Big Cash Advance", "<sprite name=\"Premium\">75"},
          {"Huge Cash Advance", "<sprite name=\"Premium\">200"}}},
        {"AdTokens",
         "Grid",
         {{"Handful of ad tokens", "<sprite name=\"Premium\">10"},
          {"Pouch of ad tokens", "<sprite name=\"Premium\">40"},
          {"Chest of ad tokens", "<sprite name=\"Premium\">150"}}},
    };
    for (const auto& s : sections)
        EXPECT_EQ(EntriesOf(s.section, s.grid), s.entries) << s.section << ": " << Listing(EntriesOf(s.section, s.grid));
}

// A push at a section while a tutorial runs: the daily reward hides the close button until the daily
// reward panel collapses; Default does not scroll at all, however claimable the daily reward. On an event
// map, a push at the assistants scrolls as Default does (to the new game's claimable daily reward) and the
// assistants stay hidden.
class NewStoreTutorialTest : public NewStoreSectionsTest
{
protected:
    // A tutorial of one popup, which stays until its button is tapped.
    Options GetStoreOptions() const override
    {
        nlohmann::ordered_json tutorials = PackageTuning("tutorials");
        tutorials["Tutorials"]["Tutorial_Test"] = {
            {"Steps", {{{"Name", "Wait"}, {"Popup", {{"Text", "TUT_FIRST_UPGRADE"}}}}}}};
        Options options;
        options.Tuning = {{"tutorials", tutorials.dump()}};
        return options;
    }
};

TEST_F(NewStoreTutorialTest, ATutorialHoldsTheDailyRewardAndAnEventMapTurnsTheAssistantsIntoDefault)
{
    const auto closeShown = []
    {
        const Engine::UI::ViewTree tree = Engine::UI::ViewTree::Capture();
        const Engine::UI::ViewNode* close = tree.Find("NewStore/Close");
        return close != nullptr && close->Active;
    };
    TutorialManager::Instance().SetTutorial("Tutorial_Test", true);
    ASSERT_TRUE(TutorialManager::Instance().IsInTutorial());
    ASSERT_TRUE(Open({EStoreSection::DailyReward})) << Dump();
    EXPECT_EQ(StoreScreen()->ScrolledTo(), EStoreSection::DailyReward);
    EXPECT_FALSE(closeShown()) << "the close button waits for the daily reward";
    EventManager::Raise(GameEvents::DailyRewardsToggled(true));
    EXPECT_FALSE(closeShown());
    EventManager::Raise(GameEvents::DailyRewardsToggled(false));
    EXPECT_TRUE(closeShown()) << "the collapsed daily reward gives the close button back";
    ASSERT_TRUE(CloseStore());

    ASSERT_TRUE(Open({EStoreSection::Default})) << Dump();
    EXPECT_EQ(StoreScreen()->ScrolledTo(), EStoreSection::Default) << "no scroll during a tutorial";
    EXPECT_EQ(StoreScreen()->ScrollTarget(), nullptr);
    EXPECT_TRUE(closeShown());
    ASSERT_TRUE(CloseStore());
    TutorialManager::Instance().SetTutorial("", true);

    RunCommand("team['ActiveMapData']['IsEvent'] = True");
    ASSERT_TRUE(Open({EStoreSection::Assistants})) << Dump();
    EXPECT_EQ(StoreScreen()->ScrolledTo(), EStoreSection::DailyReward) << "Assistants on an event map is Default";
    EXPECT_FALSE(StoreScreen()->SectionShown(EStoreSection::Assistants)) << Dump();
    ASSERT_TRUE(CloseStore());
    RunCommand("team['ActiveMapData']['IsEvent'] = False");
}

// The poster boxes the acts count has reached, after the collectibles tutorial: with acts on, each box
// from its "AllMapsActsCompleted" (the bundled Rookie 0, Basic 1, Expert 3); with acts off, every box.
// "Basic" is the tutorial's box.
TEST_F(NewStoreSectionsTest, PosterBoxesFollowTheActsCountEachBoxAsksFor)
{
    ASSERT_TRUE(Open({EStoreSection::PosterChests})) << Dump();
    EXPECT_FALSE(StoreScreen()->SectionShown(EStoreSection::PosterChests)) << "before the collectibles tutorial";
    ASSERT_TRUE(CloseStore());
    CompleteCollectiblesTutorial();

    struct Case
    {
        const char* name;
        const char* acts;
        bool actsOn;
        std::vector<std::string> titles;
    };
    const Case cases[] = {
        {"no act", "0", true, {"Rookie poster box"}},
        {"2 acts", "2", true, {"Rookie poster box", "Poster box"}},
        {"3 acts", "3", true, {"Rookie poster box", "Poster box", "Expert poster box"}},
        {"acts off", "0", false, {"Rookie poster box", "Poster box", "Expert poster box"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RunScript(std::string("import qsdk\n@qsdk.function\ndef GetAllMapActsCount(*a):\n    return ") + c.acts + "\n");
        ActsManager::Initialize();
        if (!c.actsOn)
            ActsManager::Disable();
        ASSERT_TRUE(Open({EStoreSection::PosterChests})) << Dump();
        std::vector<std::string> titles;
        for (const auto& [title, price] : EntriesOf("PosterBoxes"))
            titles.push_back(title);
        EXPECT_EQ(titles, c.titles) << Dump();
        std::vector<bool> tutorialBoxes;
        const Engine::GameObject* section = StoreScreen()->ScrollTarget();
        ASSERT_NE(section, nullptr) << "the push scrolls to the poster boxes";
        for (const PosterBoxItem* box : section->GetComponentsInChildren<PosterBoxItem>())
            tutorialBoxes.push_back(box->IsTutorialBox());
        std::vector<bool> expected(c.titles.size(), false);
        if (expected.size() > 1)
            expected[1] = true;
        EXPECT_EQ(tutorialBoxes, expected) << "only Basic is the tutorial's box";
        ASSERT_TRUE(CloseStore());
    }
    ActsManager::Initialize();
}

// The store's offer entries open the offer's own screen on that offer, so that the screen's purchase marks
// the offer bought: an offer on a plain product is an entry of the special offers grid whose price opens
// the product's offer screen (a gem pack's, here); a bundle offer is a banner above the sections whose tap
// opens the bundle's buy screen.
TEST_F(NewStoreSectionsTest, EachOfferEntryOpensItsOwnScreenOnItsOffer)
{
    RunOffer("sao_starter_bundle");
    RunOffer("sao_gems_welcome");
    ASSERT_TRUE(Open({EStoreSection::SpecialOffers})) << Dump();
    EXPECT_TRUE(Visible(std::string(CONTENT) + "/DropCards/Offers/SpecialOfferItem")) << Dump();
    EXPECT_EQ(EntriesOf("DropCards", "Offers"), (Entries{{"Bag of Gems", "$4.99"}}));

    ASSERT_TRUE(TapWhenPressable("Store/Offer/gems_medium")) << Dump();
    ASSERT_TRUE(PumpUntil([] { return ShownPopup("GemPackPopup"); })) << Dump();
    ASSERT_NE(PopupOf("GemPackPopup"), nullptr);
    EXPECT_EQ(PopupOf("GemPackPopup")->SaleOfferID(), "sao_gems_welcome");
    ASSERT_TRUE(ClosePopup("GemPackPopup")) << Dump();

    // The link to SAO brings the topmost bundle into view.
    EventManager::Raise(GameEvents::GoToStoreLink(EStoreSection::SAO));
    Frames(2);
    ASSERT_TRUE(TapWhenPressable("Store/Store/Bundle/starter_bundle")) << Dump();
    ASSERT_TRUE(PumpUntil([] { return ShownPopup("SpecialBundleOfferPopup"); }, 120)) << Dump();
    ASSERT_NE(PopupOf("SpecialBundleOfferPopup"), nullptr);
    EXPECT_EQ(PopupOf("SpecialBundleOfferPopup")->SaleOfferID(), "sao_starter_bundle");
    EXPECT_EQ(PopupOf("SpecialBundleOfferPopup")->Product()->ProductID().Bare(), "starter_bundle");
}

// The expanded daily reward shows while the player keeps it open, and it is read again whenever the store
// refreshes: open while the reward is claimed from the collapsed panel, it shows the wait for the next day
// after the refresh.
TEST_F(NewStoreSectionsTest, TheExpandedDailyRewardIsReadAgainWhenTheStoreRefreshes)
{
    const std::string collapsed = std::string(CONTENT) + "/DailyRewards/DailyReward";
    const std::string expanded = std::string(CONTENT) + "/DailyRewards/DailyRewardExpanded";
    ASSERT_TRUE(Open({EStoreSection::DailyReward})) << Dump();
    ASSERT_TRUE(Visible(collapsed + "/Claim/ClaimText")) << "a new game's daily reward is claimable\n"
                                                         << Dump();
    EXPECT_FALSE(Visible(expanded)) << "the store opens with the daily reward collapsed";
    EventManager::Raise(GameEvents::DailyRewardsToggled(true));
    ASSERT_TRUE(Visible(expanded + "/Claim/ClaimText")) << Dump();
    const std::int64_t day = DailyIndex();

    ASSERT_TRUE(TapWhenPressable("Store/DailyReward/Claim")) << Dump();
    ASSERT_TRUE(PumpUntil([&] { return DailyIndex() == day + 1; })) << Dump();
    EXPECT_TRUE(Visible(collapsed + "/Claim/NextText"));
    ASSERT_TRUE(Visible(expanded)) << Dump();

    EventManager::Raise(GameEvents::StoreRefreshEvent());
    EXPECT_TRUE(Visible(expanded + "/Claim/NextText")) << Dump();
    EXPECT_FALSE(Visible(expanded + "/Claim/ClaimText"));
    EXPECT_FALSE(Visible(expanded + "/Claim/Pip"));
    EventManager::Raise(GameEvents::DailyRewardsToggled(false));
    EXPECT_FALSE(Visible(expanded));
}

// The offerwall's button stands in the premium section below the packs while the offerwall is available
// and connected; a tap opens the offerwall.
TEST_F(NewStoreSectionsTest, TheOfferwallButtonStandsBelowThePremiumPacks)
{
    ASSERT_TRUE(Open({EStoreSection::Premium})) << Dump();
    const std::string offerwall = std::string(CONTENT) + "/GemPacks/Offerwall";
    const TapjoyButton* button = StoreScreen()->GetGameObject()->GetComponentInChildren<TapjoyButton>(true);
    ASSERT_NE(button, nullptr) << "the premium section holds the offerwall button";
    ASSERT_TRUE(button->IsShown()) << "the offerwall stand-in connects at the cold boot\n" << Dump();
    ASSERT_TRUE(Visible(offerwall)) << Dump();
    const Engine::UI::ViewTree tree = Engine::UI::ViewTree::Capture();
    const Engine::UI::ViewNode* grid = tree.Find(std::string(CONTENT) + "/GemPacks/Grid");
    const Engine::UI::ViewNode* wall = tree.Find(offerwall);
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(wall, nullptr);
    EXPECT_LE(wall->ScreenRect.YMax(), grid->ScreenRect.YMin() + 0.5f) << "below the packs\n" << Dump();
    ASSERT_TRUE(TapWhenPressable("Store/Offerwall")) << Dump();
    EXPECT_TRUE(PumpUntil([] { return Services::Offerwall::IsShowing(); }, 600)) << Dump();
}

// The assistants section makes one entry per listed id that names a product: a catalog product id as it
// is, an assistant type through the product the assistants sell it by; an id that is neither is skipped.
// Each entry is named after and registered under the assistant it sells, and a tap opens its popup.
class NewStoreAssistantsTest : public NewStoreSectionsTest
{
protected:
    Options GetStoreOptions() const override
    {
        nlohmann::ordered_json layout = PackageTuning("store_layout");
        layout["Assistants"] = {"assistant_market_guru", "Nobody", "Ad_Pass", "Banker"};
        Options options = NewStoreSectionsTest::GetStoreOptions();
        options.Tuning = {{"store_layout", layout.dump()}};
        return options;
    }
};

TEST_F(NewStoreAssistantsTest, EachListedProductGetsAnEntryNamedAfterItsAssistant)
{
    RunCommand("team.setdefault('Inventory', {}).pop('Banker', None)");
    ASSERT_TRUE(Open({EStoreSection::Assistants})) << Dump();
    std::vector<std::string> names;
    const Engine::UI::ViewTree tree = Engine::UI::ViewTree::Capture();
    for (const Engine::UI::ViewNode* node : Children(tree, std::string(CONTENT) + "/Assistants/Grid"))
        names.push_back(node->Name);
    EXPECT_EQ(names, (std::vector<std::string>{"Market_Guru", "Ad_Pass", "Banker"})) << Dump();
    std::vector<std::string> titles;
    for (const auto& [title, price] : EntriesOf("Assistants"))
        titles.push_back(title);
    std::vector<std::string> expected;
    for (const char* product : {"assistant_market_guru", "assistant_ad_pass", "assistant_banker"})
        expected.push_back(Catalog::GetProduct(ProductID(product))->Name());
    EXPECT_EQ(titles, expected) << Listing(EntriesOf("Assistants"));

    ASSERT_TRUE(TapWhenPressable("Store/Assistant/Ad_Pass")) << Dump();
    ASSERT_TRUE(PumpUntil([] { return ShownPopup("AssistantsPopup"); })) << Dump();
    EXPECT_EQ(TextAt("AssistantsPopup/Title"), Catalog::GetProduct(ProductID("assistant_ad_pass"))->Name());
}

// Two bundle offers A then B in "SAO": B stands at the top of the list under the caption, then A, then the
// sections; a link to SAO scrolls to B; a push with "SpecialOfferToOpen" opens the bundle's own screen.
class NewStoreBundlesTest : public NewStoreSectionsTest
{
protected:
    Options GetStoreOptions() const override
    {
        nlohmann::ordered_json layout = PackageTuning("store_layout");
        layout["SAO"] = {"sao_starter_bundle", "sao_weekend_bundle"};
        nlohmann::ordered_json offers = PackageTuning("sales_offers");
        offers["Offers"]["sao_weekend_bundle"]["DisplayLogic"]["Contexts"].push_back("Store");
        Options options;
        options.Tuning = {{"store_layout", layout.dump()}, {"sales_offers", offers.dump()}};
        return options;
    }
};

TEST_F(NewStoreBundlesTest, TheLastListedBundleStandsOnTopUnderTheCaptionAndALinkToSAOScrollsToIt)
{
    RunOffer("sao_starter_bundle");
    RunOffer("sao_weekend_bundle");
    ASSERT_TRUE(Open({EStoreSection::Default})) << Dump();
    const std::vector<std::string> parts = ShownParts();
    ASSERT_GE(parts.size(), 4u) << Dump();
    EXPECT_EQ(std::vector<std::string>(parts.begin(), parts.begin() + 4),
              (std::vector<std::string>{"BundleHeader", "SpecialOfferBundleItem", "SpecialOfferBundleItem",
                                        "DailyRewards"}));
    NewStore* store = StoreScreen();
    Engine::GameObject* a = store->BundleItem("sao_starter_bundle");
    Engine::GameObject* b = store->BundleItem("sao_weekend_bundle");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetTransform()->GetSiblingIndex(), 1) << "B right under the caption";
    EXPECT_EQ(a->GetTransform()->GetSiblingIndex(), 2);

    EventManager::Raise(GameEvents::GoToStoreLink(EStoreSection::SAO));
    EXPECT_EQ(store->ScrollTarget(), b);
    EXPECT_EQ(store->ScrolledTo(), EStoreSection::SAO);
    ASSERT_TRUE(CloseStore());

    ASSERT_TRUE(Open({EStoreSection::Default, std::string(NewStore::SPECIAL_OFFER_TO_OPEN),
                      std::string("sao_weekend_bundle")}))
        << Dump();
    EXPECT_TRUE(PumpUntil([] { return ShownPopup("SpecialBundleOfferPopup"); }, 120)) << Dump();
    EXPECT_EQ(StoreScreen()->BundleItem("sao_weekend_bundle"), b) << "the bundle entries are kept across pushes";
}

// Owned drop cards in the daily reward section: one card takes the single group, three the triple group
// with three panels; a collapse refreshes the store, and so does, once, a toggle after the cards went.
class NewStoreDropCardsTest : public NewStoreSectionsTest
{
protected:
    Options GetStoreOptions() const override
    {
        nlohmann::ordered_json game = PackageTuning("game");
        game["DropCardActive"] = true;
        nlohmann::ordered_json catalog = PackageTuning("catalog");
        catalog["Products"]["dropcard_d3"] = catalog["Products"]["dropcard_week"];
        catalog["Products"]["dropcard_d3"]["Item"] = "dropcard_d3";
        catalog["Items"]["dropcard_d3"] = catalog["Items"]["dropcard_week"];
        catalog["Items"]["dropcard_d3"]["Drops"] = 3;
        Options options;
        options.Tuning = {{"game", game.dump()}, {"catalog", catalog.dump()}};
        return options;
    }
    bool Buy(const std::string& product)
    {
        const std::size_t before = Answers().size();
        Catalog::Purchase(ProductID(product), Recorder());
        return PumpUntil([&] { return Answers().size() > before; }) && Answers().back().Success;
    }
    static std::vector<std::string> ShownIn(const std::string& group)
    {
        std::vector<std::string> names;
        const Engine::UI::ViewTree tree = Engine::UI::ViewTree::Capture();
        const Engine::UI::ViewNode* node = tree.Find(std::string("DailyRewards/") + group);
        if (node == nullptr || !node->Active)
            return names;
        for (const Engine::UI::ViewNode* panel : Children(tree, std::string(CONTENT) + "/DailyRewards/" + group))
            names.push_back(panel->Name);
        return names;
    }
};

TEST_F(NewStoreDropCardsTest, OneCardTakesTheSingleGroupThreeTheTripleGroup)
{
    ASSERT_TRUE(GoldDropManager::IsEnabled());
    ASSERT_TRUE(Buy("dropcard_week"));
    ASSERT_TRUE(Open({EStoreSection::DailyReward})) << Dump();
    EXPECT_EQ(ShownIn("Single"), (std::vector<std::string>{"DailyReward", "Owned0"})) << Dump();
    EXPECT_EQ(ShownIn("Triple"), (std::vector<std::string>{}));
    ASSERT_TRUE(CloseStore());

    ASSERT_TRUE(Buy("dropcard_month"));
    ASSERT_TRUE(Buy("dropcard_d3"));
    ASSERT_TRUE(Open({EStoreSection::DailyReward})) << Dump();
    EXPECT_EQ(ShownIn("Single"), (std::vector<std::string>{}));
    EXPECT_EQ(ShownIn("Triple"), (std::vector<std::string>{"DailyReward", "Triple0", "Triple1", "Triple2"}))
        << Dump();

    int refreshes = 0;
    EventManager::EventListenerHandle counting = EventManager::AddListener<GameEvents::StoreRefreshEvent>(
        EventManager::EventDelegate<GameEvents::StoreRefreshEvent>([&](const GameEvents::StoreRefreshEvent&)
                                                                   { ++refreshes; }));
    EventManager::Raise(GameEvents::DropCardToggled("", false));
    EXPECT_EQ(refreshes, 1) << "a collapse refreshes the store";
    RunCommand("team['GoldDrops'] = {}");
    EventManager::Raise(GameEvents::DropCardToggled("", true));
    EXPECT_EQ(refreshes, 2) << "one refresh once the cards went, whatever the toggle";
    EventManager::Raise(GameEvents::DropCardToggled("", true));
    counting.Remove();
    EXPECT_EQ(refreshes, 2) << "and only once";
    EXPECT_EQ(ShownIn("Triple"), (std::vector<std::string>{}));
    EXPECT_EQ(ShownIn("Single"), (std::vector<std::string>{}));
    ASSERT_TRUE(CloseStore());
}

// With a drop card owned, the daily reward stands in the card's group: its copy there is the panel in use
// and claims the daily reward, while the plain collapsed panel stays hidden.
TEST_F(NewStoreDropCardsTest, WithACardOwnedTheDailyRewardIsClaimedFromItsCopyInTheGroup)
{
    ASSERT_TRUE(Buy("dropcard_week"));
    ASSERT_TRUE(Open({EStoreSection::DailyReward})) << Dump();
    const std::string copy = std::string(CONTENT) + "/DailyRewards/Single/DailyReward";
    EXPECT_FALSE(Visible(std::string(CONTENT) + "/DailyRewards/DailyReward")) << Dump();
    ASSERT_TRUE(Visible(copy + "/Claim/ClaimText")) << Dump();
    EXPECT_TRUE(Visible(copy + "/Claim/Pip"));
    const DailyRewardPanel* active = StoreScreen()->ActiveDailyRewardPanel();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->GetGameObject()->GetTransform()->GetParent()->GetGameObject()->GetName(), "Single");

    const std::int64_t day = DailyIndex();
    ASSERT_TRUE(TapWhenPressable("Store/DailyReward/Claim")) << Dump();
    ASSERT_TRUE(PumpUntil([&] { return DailyIndex() == day + 1; })) << Dump();
    EXPECT_TRUE(Visible(copy + "/Claim/NextText"));
    EXPECT_FALSE(Visible(copy + "/Claim/Pip"));
}

} // namespace
} // namespace StoreTest
