// The offer screens on the game-screen fixture, through the real offer rules and catalog of the
// bundled game: a bundle offer's popup opened the way the offer manager opens it, bought by taps.

#include "qsdkplugin/TestControl.h"
#include "support/GameScreenWorld.h"

#include "offers/SalesOffersManager.h"

#include "core/GameEvents/CollectibleEvents.h"
#include "core/GameEvents/StoreEvents.h"
#include "events/EventsManager.h"
#include "store/Catalog.h"
#include "store/ProductID.h"
#include "tuning/detail/Documents.h"
#include "ui/ScreenIDObject.h"

#include "Engine/Resources.h"

#include <nlohmann/json.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace
{
using nlohmann::json;

constexpr const char* POPUP = "SpecialBundleOfferPopup";

class SpecialOfferScreensTest : public ParkTest::GameScreenWorld
{
protected:
    void SetUp() override
    {
        SalesOffersManager::ResetForTests();
        EventsManager::ResetForTests();
        GameScreenWorld::SetUp();
        Script().Record({"CommandSetSalesOfferPurchase", "CommandPurchaseProduct"});
        Bus().Record<GameEvents::GachaPresentationEvent>();
        Bus().Record<GameEvents::StoreRefreshEvent>();
    }
    void TearDown() override
    {
        SalesOffersManager::ResetForTests();
        EventsManager::ResetForTests();
        GameScreenWorld::TearDown();
    }
    void StartOffer(const std::string& offerID)
    {
        // The offer is started with the developer command, which the backend runs only while switched on.
        QSDKTest_SetDebugCommandsEnabled(1);
        Call("DebugCommandForceTriggerSalesOffer", {offerID, std::string("Test")});
        QSDKTest_SetDebugCommandsEnabled(0);
    }
    void SetPremium(int amount) { RunCommand("team['Currencies']['Premium'] = " + std::to_string(amount)); }
    double Premium()
    {
        return TuningDetail::TeamDoc().Get({"Currencies", "Premium"}).GetDouble();
    }
    // The offers the script has marked bought, by the purchase command's argument.
    std::vector<std::string> MarkedBought()
    {
        std::vector<std::string> ids;
        for (const auto& call : Script().Calls("CommandSetSalesOfferPurchase"))
            ids.push_back(json::parse(call.m_Args.at(0)).get<std::string>());
        return ids;
    }
    std::vector<std::vector<std::string>> PresentedLists()
    {
        std::vector<std::vector<std::string>> lists;
        for (const auto& e : Bus().Records<GameEvents::GachaPresentationEvent>())
            lists.push_back(e.m_rewardsList);
        return lists;
    }
    // Taps Buy and then the confirmation's yes; a granted purchase is tapped through the reward screen.
    void BuyWithPremium(bool granted)
    {
        ASSERT_TRUE(TapRegistered(std::string("Popups/") + POPUP + "/Buy"));
        ASSERT_TRUE(UntilShown("ConfirmPopup")) << "a premium-priced bundle asks first";
        ASSERT_TRUE(Tap("ConfirmPopup/Buttons/Yes"));
        RunFrames(30);
        if (granted)
        {
            ASSERT_TRUE(UntilShown("GachaScreen"));
            ASSERT_TRUE(TapThroughRewards());
            RunFrames(60);
        }
    }
    void CloseThePopup()
    {
        ASSERT_TRUE(TapRegistered(std::string("Popups/") + POPUP + "/Close"));
        ASSERT_TRUE(FramesUntil([] { return !ScreenShown(POPUP); }));
        RunFrames(60);
    }
};

TEST_F(SpecialOfferScreensTest, TheOfferManagersPushNamesTheOfferBoughtAndAPushWithoutItMarksNone)
{
    StartOffer("sao_weekend_bundle");
    SetPremium(1000);
    ASSERT_TRUE(SalesOffersManager::ShowOfferScreen("", "weekend_bundle", "sao_weekend_bundle"));
    ASSERT_TRUE(UntilShown(POPUP)) << ViewText();
    BuyWithPremium(true);
    EXPECT_THAT(MarkedBought(), ElementsAre("sao_weekend_bundle"));
    EXPECT_THAT(PresentedLists(), ElementsAre(ElementsAre("cash_1h", "ticket_gold", "tickets_silver_3")))
        << "a premium purchase presents the bundle's catalog list";
    EXPECT_EQ(Bus().Count<GameEvents::StoreRefreshEvent>(), 1u);
    EXPECT_DOUBLE_EQ(Premium(), 850.0);
    ASSERT_TRUE(UntilShown(POPUP)) << "the popup stays open after a premium purchase";
    CloseThePopup();

    // Pushed with the product alone (as an older opener did): the purchase goes through and marks no
    // offer, rather than the one the popup sold before.
    Script().Clear();
    Bus().Clear();
    Engine::Resources::Load<ScreenIDObject>(std::string("ui/ids/") + POPUP)
        ->Show({Catalog::GetProduct(ProductID("weekend_bundle"))});
    ASSERT_TRUE(UntilShown(POPUP));
    BuyWithPremium(true);
    EXPECT_THAT(MarkedBought(), ::testing::IsEmpty());
    EXPECT_EQ(PresentedLists().size(), 1u);
    EXPECT_DOUBLE_EQ(Premium(), 700.0);
}

TEST_F(SpecialOfferScreensTest, AnUnaffordableBundleStillAsksAndTheRefusedPurchaseChangesNothing)
{
    StartOffer("sao_weekend_bundle");
    SetPremium(10);
    ASSERT_TRUE(SalesOffersManager::ShowOfferScreen("", "weekend_bundle", "sao_weekend_bundle"));
    ASSERT_TRUE(UntilShown(POPUP));
    BuyWithPremium(false);
    EXPECT_FALSE(Script().Calls("CommandPurchaseProduct").empty()) << "the purchase answer decides";
    EXPECT_THAT(MarkedBought(), ::testing::IsEmpty());
    EXPECT_TRUE(PresentedLists().empty());
    EXPECT_EQ(Bus().Count<GameEvents::StoreRefreshEvent>(), 0u);
    EXPECT_DOUBLE_EQ(Premium(), 10.0);
    EXPECT_TRUE(ScreenShown(POPUP));
}
} // namespace
