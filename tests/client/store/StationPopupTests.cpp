// The station purchase popup on the game-screen fixture with the bundled catalog and scripts, opened as
// a store entry opens it and bought through its button and the confirmation.

#include "support/GameScreenWorld.h"

#include "core/Currency.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "store/Catalog.h"
#include "store/CatalogProduct.h"
#include "ui/ScreenBase.h"
#include "ui/ScreenIDObject.h"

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

class StationPopupTest : public ParkTest::GameScreenWorld
{
protected:
    void SetUp() override
    {
        GameScreenWorld::SetUp();
        if (HasFatalFailure())
            return;
        Bus().Record<GameEvents::GachaPresentationEvent>();
        Bus().Record<GameEvents::CurrencyRateUpdated>();
        RunFrames(1);
    }
};

// A collectible product presents exactly its item although the item lists others; the currencies and
// the rate are refreshed and the popup stays open. Without the premium nothing is bought.
TEST_F(StationPopupTest, ACollectibleIsPresentedAloneAndTheShortPlayerIsOfferedThePremiumStore)
{
    for (const int premium : {100, 5})
    {
        RunCommand("team['Currencies']['Premium'] = " + std::to_string(premium));
        Bus().Clear();
        OpenScreen("StationPopup", {Catalog::GetProduct(ProductID("car_cometcar_purchase"))}, true);
        ASSERT_TRUE(UntilShown("StationPopup")) << premium;
        EXPECT_EQ(TextAt("StationPopup/Title"), Catalog::GetProduct(ProductID("car_cometcar_purchase"))->Name());
        ASSERT_TRUE(Tap("StationPopup/PurchaseButton")) << premium;
        if (premium < 60)
        {
            ASSERT_TRUE(UntilShown("InsufficientCurrencyPopup", 120));
            // The price button offers the premium store for a cost the player lacks: nothing is bought.
            ASSERT_TRUE(Tap("InsufficientCurrencyPopup/Buttons/No"));
            RunFrames(30);
            EXPECT_EQ(Bus().Count<GameEvents::GachaPresentationEvent>(), 0u);
            EXPECT_DOUBLE_EQ(Currency::GetCurrency(Currency::PREMIUM), premium);
            continue;
        }
        ASSERT_TRUE(UntilShown("ConfirmPopup")) << premium;
        ASSERT_TRUE(Tap("ConfirmPopup/Buttons/Yes")) << premium;
        RunFrames(30);
        EXPECT_GE(Bus().Count<GameEvents::CurrencyRateUpdated>(), 1u) << premium;
        ASSERT_EQ(Bus().Count<GameEvents::GachaPresentationEvent>(), 1u);
        const auto& shown = Bus().Records<GameEvents::GachaPresentationEvent>()[0];
        EXPECT_EQ(shown.m_rewardsList, std::vector<std::string>{"Car_CometCar_Purchase"});
        EXPECT_EQ(shown.m_catalogProductId, "car_cometcar_purchase");
        EXPECT_DOUBLE_EQ(Currency::GetCurrency(Currency::PREMIUM), 40.0);
        EXPECT_TRUE(ScreenShown("StationPopup")) << "the popup stays open";
        ASSERT_TRUE(UntilShown("GachaScreen")) << "the reward-opening screen presents the car";
        ASSERT_TRUE(TapThroughRewards());
        RunFrames(60);
    }
}

// A failed purchase (the premium spent elsewhere after the confirmation was asked) only refreshes the
// currencies and the rate: nothing is presented.
TEST_F(StationPopupTest, AFailedPurchaseOnlyRefreshesTheCurrenciesAndTheRate)
{
    RunCommand("team['Currencies']['Premium'] = 100");
    OpenScreen("StationPopup", {Catalog::GetProduct(ProductID("car_cometcar_purchase"))}, true);
    ASSERT_TRUE(UntilShown("StationPopup"));
    ASSERT_TRUE(Tap("StationPopup/PurchaseButton"));
    ASSERT_TRUE(UntilShown("ConfirmPopup"));
    RunCommand("team['Currencies']['Premium'] = 5");
    Bus().Clear();
    ASSERT_TRUE(Tap("ConfirmPopup/Buttons/Yes"));
    RunFrames(30);
    EXPECT_GE(Bus().Count<GameEvents::CurrencyRateUpdated>(), 1u);
    EXPECT_EQ(Bus().Count<GameEvents::GachaPresentationEvent>(), 0u);
    EXPECT_DOUBLE_EQ(Currency::GetCurrency(Currency::PREMIUM), 5.0);
}
} // namespace

namespace
{
using StoreManagerPopupTest = StationPopupTest;

bool PopupGone(const char* id)
{
    const auto* screenID = Engine::Resources::Load<ScreenIDObject>(std::string("ui/ids/") + id);
    const ScreenBase* popup = screenID != nullptr ? screenID->Reference() : nullptr;
    return popup == nullptr || !popup->IsPushed();
}

// The manager popup shows the manager of the current map its product's item names, and closes after
// the answer whatever it was, the currencies and the rate refreshed each time.
TEST_F(StoreManagerPopupTest, ThePopupClosesWhateverTheAnswer)
{
    const fs::path file = fs::path(PackageFolder()) / "tuning" / "catalog.json";
    nlohmann::json tuning = nlohmann::json::parse(std::ifstream(file));
    tuning["Products"]["test_manager_popup"] = {
        {"Active", true}, {"Type", "NonConsumable"}, {"Cost", {{"Premium", 50}}}, {"Item", "Manager_mgr_ava"}};
    fs::remove(file); // it may be a link into the build's package
    std::ofstream(file) << tuning.dump(2);
    Call("RetrieveTuning");
    for (const bool affordable : {true, false})
    {
        RunCommand(std::string("team['Currencies']['Premium'] = ") + "100");
        OpenScreen("StoreManagerPopup", {Catalog::GetProduct(ProductID("test_manager_popup"))}, true);
        ASSERT_TRUE(UntilShown("StoreManagerPopup")) << affordable;
        ASSERT_TRUE(Tap("StoreManagerPopup/PurchaseButton")) << affordable;
        ASSERT_TRUE(UntilShown("ConfirmPopup")) << affordable;
        // Spent elsewhere while the confirmation was asked: the purchase is refused.
        if (!affordable)
            RunCommand("team['Currencies']['Premium'] = 5");
        Bus().Clear();
        ASSERT_TRUE(Tap("ConfirmPopup/Buttons/Yes")) << affordable;
        EXPECT_TRUE(FramesUntil([] { return PopupGone("StoreManagerPopup"); }, 120)) << affordable;
        EXPECT_GE(Bus().Count<GameEvents::CurrencyRateUpdated>(), 1u) << affordable;
        EXPECT_DOUBLE_EQ(Currency::GetCurrency(Currency::PREMIUM), affordable ? 50.0 : 5.0) << affordable;
        RunFrames(30);
    }
}
} // namespace
