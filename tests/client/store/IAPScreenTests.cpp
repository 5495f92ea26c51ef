// The real-money offer screen as a player meets it: pushed with an offer and its product, read, and
// bought or closed through its buttons.

#include "support/GameScreenWorld.h"

#include "store/IAPScreen.h"

#include "core/GameEvents/BoostEvents.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "core/GameEvents/StoreEvents.h"
#include "offers/SalesOffersManager.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Plugin.h"
#include "store/Catalog.h"
#include "core/StringExtension.h"
#include "store/CatalogItem.h"
#include "store/CatalogProduct.h"
#include "store/EStoreSection.h"
#include "store/ProductID.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenBase.h"
#include "ui/ScreenIDObject.h"

#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"
#include "Engine/Resources.h"
#include "Engine/Transform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

using ::testing::ElementsAre;

namespace
{
// Drives the offer screen in the booted game through its push arguments and its buttons, and
// judges it by view-tree text, recorded bus events and recorded script calls. The fixture adds a
// tuning overlay that supplies the offers, starts the recorders and wraps opening and waiting. A
// test opens the screen with an offer id and a product, reads or taps it, then waits until it has
// gone before opening it again. Recorded events and calls add up over a whole test, so later
// counts include earlier purchases.
constexpr const char* SCREEN = "IAPScreen";

class IAPScreenTest : public ParkTest::GameScreenWorld
{
protected:
    // Extends the base fixture's options rather than replacing them; the overlay is pushed last,
    // after whatever overlays the base already lists.
    Options GetOptions() const override
    {
        Options options = GameScreenWorld::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/store/IAPScreenMap");
        return options;
    }
    void SetUp() override
    {
        GameScreenWorld::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this check
        // the recorders would be set up on a world that did not start.
        if (HasFatalFailure())
            return;
        Bus().Record<GameEvents::GachaPresentationEvent>();
        Bus().Record<GameEvents::StoreRefreshEvent>();
        Bus().Record<GameEvents::AssistantPurchasedEvent>();
        Bus().Record<GameEvents::GoToStoreLink>();
        // Recording the purchase command lets a test prove that it was not sent, as well as count
        // the calls that were.
        Script().Record({"CommandPurchaseProduct", "CommandSetSalesOfferPurchase"});
    }
    static std::shared_ptr<CatalogProduct> Product(const std::string& id) { return Catalog::GetProduct(ProductID(id)); }
    // Returns void because gtest's ASSERT macros can only be used in functions that do. A failed
    // wait prints the view text, which shows what was on screen instead.
    void Open(const ScreenInitInfo& info)
    {
        OpenScreen(SCREEN, info);
        ASSERT_TRUE(UntilShown(SCREEN)) << ViewText();
    }
    // Waits up to 300 frames for the screen to be hidden and its transition to have ended. The
    // instance is looked up once, before waiting; null means there is no screen and counts as gone
    // at once. Call it between two openings: while the old showing is still up, the wait in Open
    // could be met by that one.
    bool UntilGone()
    {
        const ScreenBase* shown = Engine::Resources::Load<ScreenIDObject>(std::string("ui/ids/") + SCREEN)->Reference();
        return FramesUntil([&] { return shown == nullptr || (!Shown(SCREEN) && !shown->IsTransitioning()); }, 300);
    }
    void SetPremium(int amount) { RunCommand("team['Currencies']['Premium'] = " + std::to_string(amount)); }
    // Returns -1 when the list object is not found, so a wrong path cannot pass for an empty list,
    // which gives 0.
    int RowCount()
    {
        const Engine::GameObject* list = Find("ScreenCanvas/Popups/Screens/IAPScreen/Rewards");
        return list != nullptr ? list->GetTransform()->GetChildCount() : -1;
    }
};

TEST_F(IAPScreenTest, TheHeaderIsTheCountdownWhileTheOfferRunsElseItsHeaderText)
{
    Call("CommandTriggerSalesOffer", {"o_timed", "Ctx"});
    Open({std::string("o_timed"), Product("weekend_bundle")});
    EXPECT_EQ(TextAt("IAPScreen/Name"), Product("weekend_bundle")->Name());
    EXPECT_EQ(TextAt("IAPScreen/Buy/Price"), Product("weekend_bundle")->ToString());
    EXPECT_EQ(TextAt("IAPScreen/Header"), "Available for 1:30") << "the countdown, not the offer's header text";
    // The offer has 90 seconds left when opened; moving the server clock by 30 leaves 60, shown as
    // 1:00. The frames let the open screen update its header.
    MoveServerTime(30);
    RunFrames(2);
    EXPECT_EQ(TextAt("IAPScreen/Header"), "Available for 1:00");
    // A bundle lists its reward rows, one each, named by the catalog (the cash advance is not a row).
    for (const char* row : {"ticket_gold", "tickets_silver_3"})
    {
        const std::string path = std::string("IAPScreen/Rewards/") + row;
        EXPECT_TRUE(Shown(path)) << path << "\n" << ViewText();
        // The reward's name is read from the label called Timer in the row's compact layout.
        EXPECT_EQ(TextAt(path + "/Compact/Timer"), Catalog::GetItem(row)->Name()) << path;
    }
    EXPECT_FALSE(Shown("IAPScreen/Icon"));
    EXPECT_FALSE(Shown("IAPScreen/DealTag")) << "an offer without a deal tag hides it";
    EXPECT_FALSE(Shown("IAPScreen/SaleMedallion"));
    ASSERT_TRUE(Tap("IAPScreen/Close"));
    ASSERT_TRUE(UntilGone());

    // No time left: the header text, an array of one id, localized and not formatted; the deal tag
    // formatted with its argument; the badge with its header and sub-header as written.
    Open({std::string("o_header"), Product("weekend_bundle")});
    EXPECT_EQ(TextAt("IAPScreen/Header"), "Item added");
    EXPECT_TRUE(Shown("IAPScreen/DealTag"));
    EXPECT_EQ(TextAt("IAPScreen/DealTag/Label"), "Available for 40");
    EXPECT_TRUE(Shown("IAPScreen/SaleMedallion"));
    EXPECT_EQ(TextAt("IAPScreen/SaleMedallion/Header"), "Item added");
    EXPECT_EQ(TextAt("IAPScreen/SaleMedallion/SubHeader"), "-50%");
    ASSERT_TRUE(Tap("IAPScreen/Close"));
    ASSERT_TRUE(UntilGone());

    // Pushed again, the rows are made anew; without header text the header is the item's name.
    Open({std::string("o_bare"), Product("weekend_bundle")});
    RunFrames(2);
    // The bundle holds three rewards, cash_1h, ticket_gold and tickets_silver_3, and the cash
    // advance gets no row, which leaves 2. This is the third opening in the test, so rows kept
    // from an earlier one would raise the count.
    EXPECT_EQ(RowCount(), 2);
    EXPECT_EQ(TextAt("IAPScreen/Header"), LocalizationManager::Get("bundle_weekend_NAME"));
}

TEST_F(IAPScreenTest, ACollectibleOfferNamesItsNextBoostAndAnInventoryProductShowsItsIcon)
{
    // Asks the script for the boost directly, so the expected text follows the tuning instead of a
    // fixed number.
    const QSDK::Param answer = QSDK::Plugin::CallQSDKFunction(
        QSDK::Param("GetCollectibleBoost"), QSDK::Param(std::string("Car_Roadster_Purchase")),
        QSDK::Param(std::string("Inv_Car_Roadster_Purchase")), QSDK::Param(true));
    ASSERT_EQ(answer.GetParamType(), QSDK::ParamType::JSONNode);
    const double next = answer.GetJSONNode().Get("next_mult").GetDouble();
    std::ostringstream percent;
    // Turns the multiplier into a percentage gain: 1.5 gives 150 - 100 = 50. The stream prints
    // that as "50", where std::to_string would give "50.000000" and not match the description.
    percent << static_cast<float>(next) * 100.0f - 100.0f;
    // Created before the screen opens, so that warnings logged during the opening are captured for
    // the check below.
    Engine::LogCapture log;
    Open({std::string("o_collectible"), Product("car_roadster_purchase")});
    EXPECT_EQ(TextAt("IAPScreen/Description"),
              StringExtension::FormatSafe(Product("car_roadster_purchase")->Description(), percent.str()))
        << "next_mult " << next << " formats the description";
    EXPECT_FALSE(log.Contains(Engine::LogType::Warning, "gave no \"next_mult\""));
    EXPECT_FALSE(Shown("IAPScreen/Icon"));
    ASSERT_TRUE(Tap("IAPScreen/Close"));
    ASSERT_TRUE(UntilGone());

    Open({std::string("o_banker"), Product("assistant_banker")});
    EXPECT_TRUE(Shown("IAPScreen/Icon")) << "an inventory product shows its icon, no rows";
    EXPECT_EQ(RowCount(), 0);
}

TEST_F(IAPScreenTest, BuyingAnAssistantAnnouncesItAndABundleIsPresented)
{
    // Enough premium for both purchases below; a shortfall would send the player to the store
    // instead of buying.
    SetPremium(1000);
    Open({std::string("o_banker"), Product("assistant_banker")});
    ASSERT_TRUE(Tap("IAPScreen/Buy"));
    ASSERT_TRUE(UntilGone()) << "an in-game purchase closes the screen";
    RunFrames(3);
    EXPECT_EQ(Bus().Count<GameEvents::AssistantPurchasedEvent>(), 1);
    EXPECT_EQ(Bus().Count<GameEvents::StoreRefreshEvent>(), 1);
    EXPECT_TRUE(Bus().Records<GameEvents::GachaPresentationEvent>().empty()) << "an assistant is not presented";
    EXPECT_EQ(Script().Calls("CommandSetSalesOfferPurchase").size(), 1U);

    Open({std::string("o_weekend"), Product("weekend_bundle")});
    ASSERT_TRUE(Tap("IAPScreen/Buy"));
    ASSERT_TRUE(UntilGone());
    RunFrames(3);
    const auto& presented = Bus().Records<GameEvents::GachaPresentationEvent>();
    ASSERT_EQ(presented.size(), 1U);
    // The presentation lists all three rewards in this order, including the cash advance that the
    // screen itself leaves out of its rows.
    EXPECT_THAT(presented[0].m_rewardsList, ElementsAre("cash_1h", "ticket_gold", "tickets_silver_3"));
    EXPECT_EQ(presented[0].m_catalogProductId, "weekend_bundle");
    EXPECT_EQ(Bus().Count<GameEvents::AssistantPurchasedEvent>(), 1) << "still only the banker's";
}

TEST_F(IAPScreenTest, ShortOfPremiumTheScreenClosesForThePremiumStoreAndTheTriggerIsNotShownAgain)
{
    SetPremium(0);
    ScreenIDObject* trigger = Engine::Resources::Load<ScreenIDObject>("ui/ids/MarketingBoost");
    // The extra arguments are the context, the screen that triggered the offer and a list with the
    // offer id. Passing a trigger matters here: without one, the check that it does not come back
    // would prove nothing.
    Open({std::string("o_weekend"), Product("weekend_bundle"), std::string("Ctx"), trigger,
          std::vector<std::string>{"o_weekend"}});
    ASSERT_TRUE(Tap("IAPScreen/Buy"));
    ASSERT_TRUE(UntilGone()) << ViewText();
    // Gives a wrongly pushed trigger screen time to appear before the check that it is absent.
    RunFrames(30);
    const auto& links = Bus().Records<GameEvents::GoToStoreLink>();
    ASSERT_EQ(links.size(), 1U);
    EXPECT_EQ(links[0].storeSection, Store::EStoreSection::Premium);
    EXPECT_EQ(SalesOffersManager::LastDisplayedOfferID(), "o_weekend") << "remembered for when the store closes";
    // The shortfall is handled before any purchase command reaches the script.
    EXPECT_TRUE(Script().Calls("CommandPurchaseProduct").empty());
    EXPECT_FALSE(ScreenShown("MarketingBoost")) << "the triggering screen is not pushed again on the way to the store";
}

// Uses the same kind of trigger arguments as the test above but leaves through Close, the case in
// which the trigger does return.
TEST_F(IAPScreenTest, ClosedWithoutBuyingTheTriggeringScreenComesBack)
{
    ScreenIDObject* trigger = Engine::Resources::Load<ScreenIDObject>("ui/ids/MarketingBoost");
    Open({std::string("o_bare"), Product("weekend_bundle"), std::string("Ctx"), trigger,
          std::vector<std::string>{"o_bare"}});
    ASSERT_TRUE(Tap("IAPScreen/Close"));
    EXPECT_TRUE(FramesUntil([] { return ScreenShown("MarketingBoost"); }, 300)) << "pushed again as the trigger asked";
}
} // namespace
