// Drop cards as a player meets them on the booted game, with drop cards switched on: the store (opened
// by a store link, as every opener opens it) offers each card on sale as an entry; its price opens the sale
// popup, whose buy button buys the card from the platform store's stand-in; the owned card's panel then
// shows its day and next grant, and its button claims a ready grant or opens the calendar. Every step is
// a tap.

#include "support/StoreSession.h"

#include "core/EventManager.h"
#include "core/GameEvents/StoreEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "economy/GoldDropManager.h"
#include "store/Catalog.h"
#include "store/CatalogProduct.h"
#include "store/EStoreSection.h"
#include "store/ProductID.h"
#include "ui/ScreenIDObject.h"

#include "qsdk/Plugin.h"

#include "Engine/LogCapture.h"
#include "Engine/Resources.h"
#include "Engine/UI/HitTest.h"
#include "Engine/UI/PointerInput.h"
#include "Engine/UI/ViewTree.h"

#include "Services/Billing.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace StoreTest
{
namespace
{
constexpr const char* POPUP = "GoldDropPopup";
constexpr const char* POPUP_VIEW = "GoldDropPopup";
constexpr const char* OWNED_VIEW = "DailyRewards/Single/Owned0";
constexpr const char* EXPANDED_VIEW = "DailyRewards/Expanded";

class DropCardScreenTest : public StoreSession
{
protected:
    // Drop cards on, and two more chained cards on sale: of 3 and 8 days beside the week's 7 and the
    // month's 30 (a fixed calendar).
    Options GetStoreOptions() const override
    {
        nlohmann::ordered_json game = nlohmann::ordered_json::parse(
            std::ifstream(std::string(MARQUEE_PACKAGE_DIR) + "/tuning/game.json"));
        game["DropCardActive"] = true;
        nlohmann::ordered_json catalog = nlohmann::ordered_json::parse(
            std::ifstream(std::string(MARQUEE_PACKAGE_DIR) + "/tuning/catalog.json"));
        for (const int days : {3, 8})
        {
            const std::string id = "dropcard_d" + std::to_string(days);
            catalog["Products"][id] = {{"Active", true},
                                       {"Type", "Consumable"},
                                       {"Cost", {{"USD", 0.99}}},
                                       {"Item", id},
                                       {"Category", "DropCard"}};
            nlohmann::ordered_json item = catalog["Items"]["dropcard_week"];
            item["Drops"] = days;
            catalog["Items"][id] = item;
        }
        Options options;
        options.Tuning = {{"game", game.dump()}, {"catalog", catalog.dump()}};
        return options;
    }
    void SetUp() override
    {
        StoreSession::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(GoldDropManager::IsEnabled()) << "the tuning switches drop cards on";
        m_Rewards = EventManager::AddListener<GameEvents::ShowRewardsEvent>(
            EventManager::EventDelegate<GameEvents::ShowRewardsEvent>(
                [this](const GameEvents::ShowRewardsEvent& e)
                {
                    if (e.m_Rewards != nullptr && e.m_Rewards.IsValid())
                        m_Shown.push_back(e.m_Rewards.WriteJson(false));
                    for (const auto& [currency, amount] : e.m_RewardAmounts)
                        m_Shown.push_back(currency + " " + std::to_string(static_cast<long long>(amount)));
                }));
    }
    void TearDown() override
    {
        m_Rewards.Remove();
        StoreSession::TearDown();
    }
    void OpenStore()
    {
        EventManager::Raise(GameEvents::GoToStoreLink(Store::EStoreSection::DailyReward));
        ASSERT_TRUE(PumpUntil([] { return ShownPopup("Store"); }))
            << Engine::UI::ViewTree::Capture().ToString();
    }
    void CloseStore()
    {
        ASSERT_TRUE(TapWhenPressable("Store/Close"));
        ASSERT_TRUE(PumpUntil([] { return !ShownPopup("Store"); }));
        Frames(30);
    }
    bool TapWhenPressable(const std::string& registryPath)
    {
        PumpUntil([&] { return CheckTapRegistered(registryPath).Pressable; }, 120);
        const bool tapped = TapRegistered(registryPath);
        Frames(40);
        return tapped;
    }
    // A tap on the element at this view path, when a tap there presses it.
    bool TapView(const std::string& viewPath)
    {
        PumpUntil(
            [&]
            {
                const Engine::UI::ViewTree tree = Engine::UI::ViewTree::Capture();
                const Engine::UI::ViewNode* node = tree.Find(viewPath);
                return node != nullptr && Engine::UI::HitTest::CheckTap(*node).Pressable;
            },
            120);
        const Engine::UI::ViewTree tree = Engine::UI::ViewTree::Capture();
        const Engine::UI::ViewNode* node = tree.Find(viewPath);
        const Engine::UI::TapCheck check =
            node != nullptr ? Engine::UI::HitTest::CheckTap(*node) : Engine::UI::TapCheck{};
        if (!check.Pressable)
        {
            ADD_FAILURE() << "cannot tap " << viewPath << ": " << check.Reason << "\n" << tree.ToString();
            return false;
        }
        Engine::UI::PointerInput::Tap(check.Point);
        Frames(40);
        return true;
    }
    // A minute passes after the purchase (the game's clock and the backend's may differ by a second,
    // and a fixed calendar's first day falls due at the moment of purchase), and the store rebuilds.
    void AMinuteLater()
    {
        RunCommand("for card in team['GoldDrops'].values():\n"
                   "    card['StartDate'] -= 60\n"
                   "    card['LastClaim'] -= 60");
        EventManager::Raise(GameEvents::StoreRefreshEvent());
        Frames(2);
    }
    // The older store (shown by its own screen id) lists the cards on sale as full panels.
    void OpenOldStore()
    {
        Engine::Resources::Load<ScreenIDObject>("ui/ids/OldStore")
            ->Show({Store::EStoreSection::SpecialOffers});
        ASSERT_TRUE(PumpUntil([] { return ShownPopup("OldStore"); }))
            << Engine::UI::ViewTree::Capture().ToString();
    }
    void CloseOldStore()
    {
        ASSERT_TRUE(TapWhenPressable("OldStore/Close"));
        ASSERT_TRUE(PumpUntil([] { return !ShownPopup("OldStore"); }));
        Frames(30);
    }
    // The node at the path below the older store's panel of the card on sale (found by its name); null
    // for none.
    static const Engine::UI::ViewNode* OldStoreCard(const Engine::UI::ViewTree& tree,
                                                    const std::string& product, const std::string& relative)
    {
        const Engine::UI::ViewNode* list = tree.Find("Store/Scroll/Viewport/Content/SpecialOffers/List");
        const std::shared_ptr<CatalogProduct> card = Catalog::GetProduct(ProductID(product));
        if (list == nullptr || card == nullptr)
            return nullptr;
        const std::vector<Engine::UI::ViewNode>& nodes = tree.GetNodes();
        for (std::size_t i = 0; i < nodes.size(); ++i)
        {
            if (nodes[i].Depth != list->Depth + 1 || nodes[i].Path.rfind(list->Path + "/", 0) != 0 ||
                !nodes[i].Active)
                continue;
            const Engine::UI::ViewNode* name = nullptr;
            const Engine::UI::ViewNode* wanted = nullptr;
            for (std::size_t j = i + 1; j < nodes.size() && nodes[j].Depth > nodes[i].Depth; ++j)
            {
                if (nodes[j].Path == nodes[i].Path + "/Name")
                    name = &nodes[j];
                if (nodes[j].Path == nodes[i].Path + "/" + relative)
                    wanted = &nodes[j];
            }
            if (name != nullptr && name->Text == card->Name())
                return wanted;
        }
        return nullptr;
    }
    static std::string OldStoreCardText(const std::string& product, const std::string& relative)
    {
        const Engine::UI::ViewTree tree = Engine::UI::ViewTree::Capture();
        const Engine::UI::ViewNode* node = OldStoreCard(tree, product, relative);
        return node != nullptr ? node->Text : "<no " + relative + ">";
    }
    static bool OldStoreCardVisible(const std::string& product, const std::string& relative)
    {
        const Engine::UI::ViewTree tree = Engine::UI::ViewTree::Capture();
        const Engine::UI::ViewNode* node = OldStoreCard(tree, product, relative);
        return node != nullptr && node->Visible;
    }
    static int OwnedCards()
    {
        return static_cast<int>(
            QSDK::Plugin::CallQSDKFunction("get_active_gold_drops").GetJSONNode().GetChildCount());
    }
    // Opens the sale popup from the store's entry of the card (its price button, keyed by the product).
    void OpenSale(const std::string& product)
    {
        ASSERT_TRUE(TapWhenPressable("Store/Buy/" + product));
        ASSERT_TRUE(PumpUntil([] { return ShownPopup(POPUP); }))
            << Engine::UI::ViewTree::Capture().ToString();
    }
    static bool Visible(const std::string& viewPath)
    {
        const Engine::UI::ViewTree tree = Engine::UI::ViewTree::Capture();
        const Engine::UI::ViewNode* node = tree.Find(viewPath);
        return node != nullptr && node->Visible;
    }
    // The day labels of a row of cells ("-" for a hidden cell, "empty" for the empty cell).
    static std::vector<std::string> SaleRow()
    {
        std::vector<std::string> days;
        for (int j = 0; j < 7; ++j)
        {
            const std::string cell = std::string(POPUP_VIEW) + "/Days/Day" + std::to_string(j);
            if (!Visible(cell))
                days.push_back("-");
            else if (Visible(cell + "/Empty"))
                days.push_back("empty");
            else
                days.push_back(TextAt(cell + "/Content/Day"));
        }
        return days;
    }
    // The calendar's active cells in order (also those scrolled out of its view): "Day N" with "+claimed" or
    // "+missed" when so marked.
    static std::vector<std::string> Calendar()
    {
        const std::string grid = "/" + std::string(EXPANDED_VIEW) + "/Calendar/List/Grid/";
        std::vector<std::string> days;
        const Engine::UI::ViewTree tree = Engine::UI::ViewTree::Capture();
        for (const Engine::UI::ViewNode& node : tree.GetNodes())
        {
            const std::size_t at = node.Path.find(grid);
            if (at == std::string::npos || !node.Active)
                continue;
            const std::string rest = node.Path.substr(at + grid.size());
            if (rest.size() > 12 && rest.compare(rest.size() - 12, 12, "/Content/Day") == 0)
                days.push_back(node.Text);
            else if (!days.empty() && rest.size() > 6 && rest.compare(rest.size() - 6, 6, "/Check") == 0)
                days.back() += "+claimed";
            else if (!days.empty() && rest.size() > 7 && rest.compare(rest.size() - 7, 7, "/Missed") == 0)
                days.back() += "+missed";
        }
        return days;
    }
    EventManager::EventListenerHandle m_Rewards;
    std::vector<std::string> m_Shown;
};

// The sale popup's row of seven cells and the owned card's panels, for cards of several lengths: a card
// of no more days than cells shows every day in the row (the rest hidden); a longer one its first five,
// an empty cell and its last day. Bought, it credits its instant premium; the collapsed panel shows day
// 1 and, for a chained card, the countdown to its first grant a day on; the calendar shows one cell a
// day, none claimed, scrolled to the first day (which has none before it).
TEST_F(DropCardScreenTest, TheSaleRowAndTheCalendarShowTheDaysOfEachCardLength)
{
    struct Case
    {
        const char* product;
        int drops;
        std::vector<std::string> row;
        const char* total;
        bool readyNow;
    };
    // The 8-day card comes first: the calendar's cells grown for it are hidden again for the 3 days.
    const Case cases[] = {
        {"dropcard_d8",
         8,
         {"Day 1", "Day 2", "Day 3", "Day 4", "Day 5", "empty", "Day 8"},
         "420 gems in total",
         false},
        {"dropcard_d3", 3, {"Day 1", "Day 2", "Day 3", "-", "-", "-", "-"}, "220 gems in total", false},
        {"dropcard_week",
         7,
         {"Day 1", "Day 2", "Day 3", "Day 4", "Day 5", "Day 6", "Day 7"},
         "380 gems in total",
         false},
        {"dropcard_month",
         30,
         {"Day 1", "Day 2", "Day 3", "Day 4", "Day 5", "empty", "Day 30"},
         "3,300 gems in total",
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.product);
        const int perDay = std::string(c.product) == "dropcard_month" ? 100 : 40;
        const int instant = std::string(c.product) == "dropcard_month" ? 300 : 100;
        RunCommand("team['GoldDrops'] = {}");
        OpenStore();
        EXPECT_FALSE(Visible(OWNED_VIEW)) << "no card is owned yet";
        OpenSale(c.product);
        EXPECT_EQ(SaleRow(), c.row);
        EXPECT_EQ(TextAt(std::string(POPUP_VIEW) + "/Total"), c.total);
        EXPECT_FALSE(Visible(std::string(POPUP_VIEW) + "/Instant/Bonus")) << "no card of this product runs";

        const double premium = Balance("Premium");
        m_Shown.clear();
        ASSERT_TRUE(TapWhenPressable("Popups/GoldDropPopup/Buy"));
        ASSERT_TRUE(PumpUntil([] { return !ShownPopup(POPUP); })) << "the bought card's popup stays";
        Frames(30);
        EXPECT_DOUBLE_EQ(Balance("Premium"), premium + instant);
        EXPECT_EQ(m_Shown, std::vector<std::string>{"Premium " + std::to_string(instant)});
        AMinuteLater();

        ASSERT_TRUE(Visible(OWNED_VIEW)) << Engine::UI::ViewTree::Capture().ToString();
        EXPECT_EQ(TextAt(std::string(OWNED_VIEW) + "/Day"), "1");
        EXPECT_EQ(Visible(std::string(OWNED_VIEW) + "/Press/Claim"), c.readyNow);
        EXPECT_EQ(Visible(std::string(OWNED_VIEW) + "/Press/Pip"), c.readyNow);
        EXPECT_EQ(Visible(std::string(OWNED_VIEW) + "/Press/Next"), !c.readyNow);
        EXPECT_EQ(Visible(std::string(OWNED_VIEW) + "/Press/Timer"), !c.readyNow);

        if (!c.readyNow)
        {
            Engine::LogCapture log;
            ASSERT_TRUE(TapWhenPressable("Store/Owned0/Press"));
            ASSERT_TRUE(Visible(EXPANDED_VIEW)) << Engine::UI::ViewTree::Capture().ToString();
            std::vector<std::string> expected;
            for (int d = 1; d <= c.drops; ++d)
                expected.push_back("Day " + std::to_string(d));
            EXPECT_EQ(Calendar(), expected);
            EXPECT_EQ(TextAt(std::string(EXPANDED_VIEW) + "/Tally"),
                      "<sprite name=\"Premium\">0/" + std::to_string(perDay * c.drops));
            EXPECT_EQ(log.Count(Engine::LogType::Error), 0)
                << "the scroll to the first day read past the cells";
            // With nothing ready its button collapses it again.
            ASSERT_TRUE(TapWhenPressable("Store/Expanded/Press"));
            EXPECT_FALSE(Visible(EXPANDED_VIEW));
        }
        CloseStore();
    }
}
// A fixed-calendar card is ready on the day it is bought: its panel shows the claim and the pip, and a
// double tap on it claims the day once, shows the grant once and opens the calendar. Two days on (the
// card's calendar moved back two days and ten seconds), the panel offers day 3: day 2 was missed.
// Claiming the card's last grant retires it, and the store no longer shows it.
TEST_F(DropCardScreenTest, APanelClaimsAReadyDayOnceMarksMissedDaysAndRetiresASpentCard)
{
    OpenStore();
    OpenSale("dropcard_month");
    ASSERT_TRUE(TapWhenPressable("Popups/GoldDropPopup/Buy"));
    ASSERT_TRUE(PumpUntil([] { return !ShownPopup(POPUP); }));
    Frames(30);
    AMinuteLater();
    ASSERT_TRUE(Visible(std::string(OWNED_VIEW) + "/Press/Pip"))
        << Engine::UI::ViewTree::Capture().ToString();

    const double premium = Balance("Premium");
    m_Shown.clear();
    ASSERT_TRUE(TapRegistered("Store/Owned0/Press"));
    ASSERT_TRUE(TapRegistered("Store/Owned0/Press"));
    Frames(40);
    EXPECT_DOUBLE_EQ(Balance("Premium"), premium + 100) << "the double tap claimed twice";
    EXPECT_EQ(m_Shown, std::vector<std::string>{"{\"Premium\":100}"});
    ASSERT_TRUE(Visible(EXPANDED_VIEW));
    const std::vector<std::string> calendar = Calendar();
    ASSERT_EQ(calendar.size(), 30u);
    EXPECT_EQ(calendar[0], "Day 1+claimed");
    EXPECT_EQ(calendar[1], "Day 2");
    EXPECT_EQ(TextAt(std::string(EXPANDED_VIEW) + "/Tally"), "<sprite name=\"Premium\">100/3,000");
    EXPECT_FALSE(Visible(std::string(OWNED_VIEW) + "/Press/Pip"));
    CloseStore();

    RunCommand("for card in team['GoldDrops'].values():\n"
               "    card['StartDate'] -= 2 * 86400 + 10\n"
               "    card['LastClaim'] -= 2 * 86400 + 10");
    OpenStore();
    EXPECT_EQ(TextAt(std::string(OWNED_VIEW) + "/Day"), "3");
    EXPECT_TRUE(Visible(std::string(OWNED_VIEW) + "/Press/Pip"));
    // The last grant: one left.
    RunCommand("for card in team['GoldDrops'].values():\n    card['Remaining'] = 1");
    ASSERT_TRUE(TapRegistered("Store/Owned0/Press"));
    Frames(40);
    EXPECT_DOUBLE_EQ(Balance("Premium"), premium + 200);
    EXPECT_EQ(OwnedCards(), 0) << "the spent card was not retired";
    EXPECT_FALSE(Visible(OWNED_VIEW));
    EXPECT_FALSE(Visible(EXPANDED_VIEW));
}

// The days before that claim, as the calendar marks them: claimed, missed, claimed, to come.
TEST_F(DropCardScreenTest, TheCalendarMarksClaimedAndMissedDays)
{
    OpenStore();
    OpenSale("dropcard_month");
    ASSERT_TRUE(TapWhenPressable("Popups/GoldDropPopup/Buy"));
    ASSERT_TRUE(PumpUntil([] { return !ShownPopup(POPUP); }));
    Frames(30);
    CloseStore();
    // Bought two days and ten seconds ago, day 1 claimed: day 2 missed, day 3 ready, day 4 to come.
    RunCommand("for card in team['GoldDrops'].values():\n"
               "    card['StartDate'] -= 2 * 86400 + 10\n"
               "    card['LastClaim'] -= 2 * 86400 + 10\n"
               "    card['Claimed'] = [0]\n"
               "    card['Remaining'] = 29");
    OpenStore();
    ASSERT_TRUE(TapRegistered("Store/Owned0/Press"));
    Frames(40);
    const std::vector<std::string> calendar = Calendar();
    ASSERT_EQ(calendar.size(), 30u);
    EXPECT_EQ(std::vector<std::string>(calendar.begin(), calendar.begin() + 4),
              (std::vector<std::string>{"Day 1+claimed", "Day 2+missed", "Day 3+claimed", "Day 4"}));
}

// Once any card is owned, every offer panel (the older store's full panels) shows the repeat header, the
// plain instant amount struck out and the repeat bonus added; the sale popup marks the repeat only for a card
// of the same product, on its first days (as many as that card has grants left, here all seven cells).
TEST_F(DropCardScreenTest, AnOwnedCardTurnsTheOffersIntoRepeatOffersAndItsOwnSaleIntoABonus)
{
    OpenOldStore();
    EXPECT_EQ(OldStoreCardText("dropcard_week", "Header"), "Great deal")
        << Engine::UI::ViewTree::Capture().ToString();
    EXPECT_FALSE(OldStoreCardVisible("dropcard_week", "Struck"));
    CloseOldStore();
    OpenStore();
    OpenSale("dropcard_month");
    ASSERT_TRUE(TapWhenPressable("Popups/GoldDropPopup/Buy"));
    ASSERT_TRUE(PumpUntil([] { return !ShownPopup(POPUP); }));
    Frames(30);
    CloseStore();

    OpenOldStore();
    EXPECT_EQ(OldStoreCardText("dropcard_week", "Header"), "Buy again for a bonus");
    ASSERT_TRUE(OldStoreCardVisible("dropcard_week", "Struck"));
    EXPECT_EQ(OldStoreCardText("dropcard_week", "Struck/Amount"), "100");
    EXPECT_EQ(OldStoreCardText("dropcard_week", "Instant"), "150 at once");
    CloseOldStore();

    OpenStore();
    OpenSale("dropcard_week");
    EXPECT_FALSE(Visible(std::string(POPUP_VIEW) + "/Instant/Bonus")) << "the week's card is another product";
    EXPECT_FALSE(Visible(std::string(POPUP_VIEW) + "/Days/Day0/Overlap"));
    ASSERT_TRUE(TapWhenPressable("Popups/GoldDropPopup/Close"));
    ASSERT_TRUE(PumpUntil([] { return !ShownPopup(POPUP); }));
    Frames(30);

    OpenSale("dropcard_month");
    ASSERT_TRUE(Visible(std::string(POPUP_VIEW) + "/Instant/Bonus"));
    EXPECT_EQ(TextAt(std::string(POPUP_VIEW) + "/Instant/Amount"), "300");
    EXPECT_EQ(TextAt(std::string(POPUP_VIEW) + "/Instant/Bonus/Amount"), "450");
    for (int j = 0; j < 7; ++j)
    {
        const std::string cell = std::string(POPUP_VIEW) + "/Days/Day" + std::to_string(j);
        EXPECT_TRUE(Visible(cell + "/Overlap")) << cell;
        if (j == 5)
            EXPECT_FALSE(Visible(cell + "/Content")) << "the empty cell shows no amount";
        else
            EXPECT_EQ(TextAt(cell + "/Content/Quantity"), "100 + 100") << cell;
    }
    EXPECT_EQ(TextAt(std::string(POPUP_VIEW) + "/Total"), "3,450 gems in total");
}

// A purchase the platform store declines keeps the sale popup, grants nothing and owns no card.
TEST_F(DropCardScreenTest, ADeclinedPurchaseKeepsTheSalePopupAndGrantsNothing)
{
    OpenStore();
    OpenSale("dropcard_week");
    const double premium = Balance("Premium");
    m_Shown.clear();
    Services::Billing::QueueAnswer(
        {Services::Billing::Answer::Decline, Services::Billing::PurchaseFailureReason::PaymentDeclined});
    ASSERT_TRUE(TapWhenPressable("Popups/GoldDropPopup/Buy"));
    Frames(120);
    // The failure's own popup may stand over the sale popup; the sale popup stays on its layer.
    EXPECT_TRUE(Visible(POPUP_VIEW)) << Engine::UI::ViewTree::Capture().ToString();
    EXPECT_DOUBLE_EQ(Balance("Premium"), premium);
    EXPECT_TRUE(m_Shown.empty());
    EXPECT_EQ(OwnedCards(), 0);
}
} // namespace
} // namespace StoreTest
