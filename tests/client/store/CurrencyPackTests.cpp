// Currency packs and the low-cash offers as a player meets them: the pack popups opened as a store entry
// opens them and bought through their purchase buttons, the more-cash popup opened by a station upgrade
// the player cannot pay, and the insufficient-currency popup it leads to.

#include "support/StoreSession.h"

#include "core/EventManager.h"
#include "core/GameEvents/StoreEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "store/CashPack.h"
#include "store/Catalog.h"
#include "store/EStoreSection.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Map.h"
#include "tuning/maps/Station.h"
#include "tuning/maps/Upgrade.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"

#include "qsdk/Plugin.h"

#include "Engine/Resources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace StoreTest
{
namespace
{
std::string PackageCatalog()
{
    std::ifstream file(std::string(MARQUEE_PACKAGE_DIR) + "/tuning/catalog.json");
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// What the reward presentation and the store link were asked to show.
class Presented
{
public:
    Presented()
    {
        m_Rewards = EventManager::AddListener<GameEvents::ShowRewardsEvent>(
            EventManager::EventDelegate<GameEvents::ShowRewardsEvent>(
                [this](const GameEvents::ShowRewardsEvent& e)
                {
                    if (e.m_Rewards != nullptr && e.m_Rewards.IsValid())
                        rewards.push_back(e.m_Rewards.WriteJson(false));
                    for (const auto& [currency, amount] : e.m_RewardAmounts)
                        rewards.push_back(currency + " " + std::to_string(static_cast<long long>(amount)));
                }));
        m_Links = EventManager::AddListener<GameEvents::GoToStoreLink>(
            EventManager::EventDelegate<GameEvents::GoToStoreLink>([this](const GameEvents::GoToStoreLink& e)
                                                                   { links.push_back(e.storeSection); }));
    }
    ~Presented()
    {
        m_Rewards.Remove();
        m_Links.Remove();
    }
    Presented(const Presented&) = delete;
    Presented& operator=(const Presented&) = delete;

    std::vector<std::string> rewards;
    std::vector<Store::EStoreSection> links;

private:
    EventManager::EventListenerHandle m_Rewards;
    EventManager::EventListenerHandle m_Links;
};

class CurrencyPackTest : public StoreSession
{
protected:
    Options GetStoreOptions() const override
    {
        std::string catalog = PackageCatalog();
        const auto insert = [&catalog](const std::string& after, const std::string& text)
        { catalog.insert(catalog.find(after) + after.size(), text); };
        insert(
            "\"Products\": {",
            R"("gems_million": {"Active": true, "Type": "Consumable", "Cost": {"USD": 49.99}, "Item": "gems_million"},
                  "gems_edge": {"Active": true, "Type": "Consumable", "Cost": {"USD": 29.99}, "Item": "gems_edge"},
                  "cash_short_of_two": {"Active": true, "Cost": {"Premium": 20}, "Item": "cash_short_of_two"},
                  "cash_two": {"Active": true, "Cost": {"Premium": 20}, "Item": "cash_two"},)");
        insert(
            "\"Items\": {",
            R"("gems_million": {"Type": "Currency", "Name": "gems_14000_NAME", "Description": "D", "Items": {"Premium": 1500000}},
                  "gems_edge": {"Type": "Currency", "Name": "gems_14000_NAME", "Description": "D", "Items": {"Premium": 999999}},
                  "cash_short_of_two": {"Type": "HourlyEarnings", "Name": "cash_1h_NAME", "Description": "D", "Items": {"HourlyEarnings": 7199}},
                  "cash_two": {"Type": "HourlyEarnings", "Name": "cash_1h_NAME", "Description": "D", "Items": {"HourlyEarnings": 7200}},)");
        Options options;
        options.Tuning = {{"catalog", catalog}};
        return options;
    }

    static void ShowPack(const std::string& popup, const std::string& product)
    {
        Engine::Resources::Load<ScreenIDObject>("ui/ids/" + popup)
            ->Show({Catalog::GetProduct(ProductID(product)), std::string("sale_offer"), std::string(),
                    std::string("template"), std::string()});
    }
    static double MapRate()
    {
        const QSDK::JSONNode rate =
            QSDK::Plugin::CallQSDKFunction("GetProductionRateDataIgnoreBoosts").GetJSONNode();
        return rate.Get("map").GetDouble();
    }
    static MapsTuning::Upgrade* TheatreSeats()
    {
        const auto* station = MapsTuning::CurrentMap()->Stations().Find("MovieTheater");
        const auto* upgrade = station != nullptr ? (*station)->Upgrades().Find("Seats") : nullptr;
        return upgrade != nullptr ? upgrade->get() : nullptr;
    }
    void ShowMoreCash()
    {
        ScreenManager::Instance()->ShowInsufficientCurrencyForStationUpgrade("Regular", nullptr,
                                                                             TheatreSeats(), 0);
        ASSERT_TRUE(PumpUntil([] { return ShownPopup("MoreCash"); }));
    }
    void Gone(const std::string& idName)
    {
        ASSERT_TRUE(PumpUntil([&] { return !ShownPopup(idName); })) << idName << " stays";
        Frames(30);
    }
};

TEST_F(CurrencyPackTest, APacksAmountHasDecimalsOnlyAboveTheThresholdAndCashCountsWholeHours)
{
    const double rate = MapRate();
    ASSERT_GT(rate, 0.0);
    const struct
    {
        const char* Popup;
        const char* Product;
        std::string Shown;
    } cases[] = {
        {"GemPackPopup", "gems_million", "1.500M"},
        {"GemPackPopup", "gems_edge", "999,999"},
        {"CashAdvancePopup", "cash_short_of_two", CashPack::AmountText(rate)},
        {"CashAdvancePopup", "cash_two", CashPack::AmountText(2 * rate)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Product);
        ShowPack(c.Popup, c.Product);
        ASSERT_TRUE(PumpUntil([&] { return ShownPopup(c.Popup); }));
        EXPECT_EQ(TextAt(std::string(c.Popup) + "/Amount"), c.Shown);
        ASSERT_TRUE(TapRegistered(std::string("Popups/") + c.Popup + "/Close"));
        Gone(c.Popup);
    }
}

TEST_F(CurrencyPackTest, WithoutAMapRateThePackShowsNoCashAndPresentsTheCashThePurchaseGranted)
{
    RunCommand("team['Currencies']['Premium'] = 100");
    RunScript("@qsdk.function\ndef GetProductionRateDataIgnoreBoosts():\n    return {}\n");
    Presented presented;
    ShowPack("CashAdvancePopup", "cash_small");
    ASSERT_TRUE(PumpUntil([] { return ShownPopup("CashAdvancePopup"); }));
    EXPECT_EQ(TextAt("CashAdvancePopup/Amount"), "0");

    const double cash = Balance("Regular");
    ASSERT_TRUE(TapRegistered("Popups/CashAdvancePopup/Buy"));
    ASSERT_TRUE(PumpUntil([] { return ShownPopup("ConfirmPopup"); })) << "a game-currency pack asks first";
    EXPECT_EQ(TextAt("ConfirmPopup/Title"), "Confirm purchase");
    ASSERT_TRUE(Session().Tap("ConfirmPopup/Buttons/Yes"));
    ASSERT_TRUE(PumpUntil([&] { return !presented.rewards.empty(); }));
    const double granted = Balance("Regular") - cash;
    EXPECT_GT(granted, 0.0) << "the backend granted an hour of the park's production";
    EXPECT_DOUBLE_EQ(Balance("Premium"), 80.0);
    ASSERT_EQ(presented.rewards.size(), 1u);
    const QSDK::JSONNode shown =
        QSDK::Plugin::CallQSDKFunction("get_currency_data_json", std::string("Regular"), granted)
            .GetJSONNode();
    EXPECT_EQ(presented.rewards[0], shown.WriteJson(false))
        << "the cash granted, not a second count of its own";
}

TEST_F(CurrencyPackTest, TheLowCashOfferPaysWithPremiumOnlyWhenTheConversionAnswersItsCurrencies)
{
    ASSERT_NE(TheatreSeats(), nullptr);
    RunCommand("team['Currencies']['Premium'] = 10\nteam['Currencies']['Regular'] = 0");
    Presented presented;
    ShowMoreCash();
    // The seats' next level: 200 cash or 2 premium; a great deal of x3 at a 0.8 discount.
    EXPECT_EQ(TextAt("MoreCash/JustEnough/Cash"), "200");
    EXPECT_EQ(TextAt("MoreCash/GreatDeal/Cash"), "600");
    EXPECT_EQ(TextAt("MoreCash/GreatDeal/FullPrice"), "6");
    EXPECT_EQ(TextAt("MoreCash/GreatDeal/Multiplier"), "x3");
    ASSERT_TRUE(TapRegistered("Popups/MoreCash/JustEnough"));
    Gone("MoreCash");
    EXPECT_DOUBLE_EQ(Balance("Regular"), 200.0);
    EXPECT_DOUBLE_EQ(Balance("Premium"), 8.0);
    EXPECT_EQ(presented.rewards, std::vector<std::string>{"Regular 200"});

    // A conversion that answers no currencies shows and reports nothing.
    RunScript(
        "@qsdk.command\ndef CommandConvertPremiumToRegularForStationUpgrade(s, i, u, g):\n    return {}\n");
    ShowMoreCash();
    ASSERT_TRUE(TapRegistered("Popups/MoreCash/JustEnough"));
    Gone("MoreCash");
    EXPECT_EQ(presented.rewards.size(), 1u);
    EXPECT_EQ(
        CountLog("MoreCash: the conversion of MovieTheater Seats answered no currencies; nothing is shown"),
        1);
}

TEST_F(CurrencyPackTest,
       TheGreatDealWithoutEnoughPremiumLeadsThroughTheInsufficientCurrencyPopupToThePremiumStore)
{
    RunCommand("team['Currencies']['Premium'] = 3\nteam['Currencies']['Regular'] = 0");
    Presented presented;
    ShowMoreCash();
    ASSERT_TRUE(TapRegistered("Popups/MoreCash/GreatDeal"));
    ASSERT_TRUE(PumpUntil([] { return ShownPopup("InsufficientCurrencyPopup"); }));
    EXPECT_FALSE(ShownPopup("MoreCash"));
    EXPECT_EQ(TextAt("InsufficientCurrencyPopup/Title"), "Not enough gems");
    EXPECT_DOUBLE_EQ(Balance("Premium"), 3.0) << "nothing was converted";
    EXPECT_TRUE(presented.links.empty());

    ASSERT_TRUE(Session().Tap("InsufficientCurrencyPopup/Buttons/Yes"));
    ASSERT_TRUE(PumpUntil([&] { return !presented.links.empty(); }));
    EXPECT_EQ(presented.links, std::vector<Store::EStoreSection>{Store::EStoreSection::Premium});
    EXPECT_TRUE(presented.rewards.empty());
}
} // namespace
} // namespace StoreTest
