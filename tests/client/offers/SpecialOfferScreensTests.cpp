// The offer screens on the game-screen fixture, through the real offer rules and catalog of the
// bundled game: a bundle offer's popup opened the way the offer manager opens it, bought by taps.

#include "qsdkplugin/TestControl.h"
#include "support/GameScreenWorld.h"

#include "offers/SalesOffersManager.h"

#include "offers/SpecialOfferPanel.h"

#include "core/GameEvents/CollectibleEvents.h"
#include "core/GameEvents/StoreEvents.h"
#include "store/EStoreSection.h"
#include "tuning/MapsTuning.h"
#include "events/EventsManager.h"
#include "store/Catalog.h"
#include "store/IAPManager.h"
#include "store/CatalogProduct.h"
#include "store/ProductID.h"
#include "store/StoreItem.h"
#include "tuning/detail/Documents.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"

#include "Engine/GameObject.h"
#include "Engine/Object.h"
#include "Engine/Resources.h"
#include "Engine/UI/RectTransform.h"

#include <nlohmann/json.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>

using ::testing::ElementsAre;

namespace
{
using nlohmann::json;

namespace fs = std::filesystem;

// Drives the offer popups, the store's offer panel, the store's offer items and the event timer
// through real taps, then checks what is shown, which script commands and bus events were
// recorded, and the Premium balance. The fixture loads an event schedule and starts the recorders.
// The helpers open screens and go through purchases, and MarkedBought and PresentedLists turn the
// recordings back into plain ids. Recordings pile up over a test until Script().Clear() or
// Bus().Clear(), so where a test clears decides what its later counts mean. Time that must pass is
// moved with MoveServerTime.
constexpr const char* POPUP = "SpecialBundleOfferPopup";
// A fixed start time lets the countdown labels be compared as exact texts.
constexpr std::int64_t T0 = 1'700'000'000;

// The two managers are reached through static calls, so their state could outlive a test; the
// fixture resets them on both sides of it. Several helpers use ASSERT macros, which return from
// the helper alone: after such a failure the test body carries on unless it asks
// HasFatalFailure().
class SpecialOfferScreensTest : public ParkTest::GameScreenWorld
{
protected:
    // The event map and schedule of the event popups' tests, so that a test can enter "ev_main".
    Options GetOptions() const override
    {
        // The overlay is appended to the base fixture's options instead of replacing them, so the
        // overlays already in the list stay.
        Options options = GameScreenWorld::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/events/EventPopupsMap");
        options.m_StartTime = T0;
        return options;
    }
    void SetUp() override
    {
        // The reset comes before the base SetUp so that the world does not start on offers or
        // events kept from an earlier test in the same process.
        SalesOffersManager::ResetForTests();
        EventsManager::ResetForTests();
        GameScreenWorld::SetUp();
        // A fatal failure in the base SetUp ends that function but not this one. Without the
        // check, the steps below would work on a world that was not fully built.
        if (HasFatalFailure())
            return;
        const fs::path file = fs::path(PackageFolder()) / "tuning" / "live_events.json";
        // copy_file without an overwrite option fails when the target exists, so the old schedule
        // is removed first. Removing a file that is not there is no error.
        fs::remove(file);
        fs::copy_file(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/events/EventMilestones.json", file);
        // The tuning is retrieved after the copy, because replacing the file alone does not hand
        // its content to the running game.
        Call("RetrieveTuning");
        Call("RetrieveViews");
        // Recording starts last, so nothing raised or called while the world was being built and
        // reloaded enters the counts of a test.
        Bus().Record<GameEvents::GoToStoreLink>();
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
    void Enter(const std::string& key)
    {
        // The order matters: the command first makes the event the player's current one, then the
        // map and the event manager are set up for it. The assertion at the end catches a key that
        // did not lead into the event.
        Call("CommandSetCurrentEvent", {key});
        MapsTuning::SetCurrentMap();
        EventsManager::Initialize();
        ASSERT_TRUE(EventsManager::IsInSpecificEvent(key));
    }
    // The store's panel template copied and set up as the store does it, over the HUD (below every
    // popup layer).
    SpecialOfferPanel* Panel(const std::string& offerID)
    {
        auto* prefab = Engine::Resources::Load<Engine::GameObject>("ui/prefabs/SpecialOfferPanel");
        Engine::GameObject* hud = Find("ScreenCanvas/HUD");
        if (prefab == nullptr || hud == nullptr)
            return nullptr;
        // A missing prefab or HUD has already given null, which the callers assert on. The fixed
        // name set next is what paths such as "HUD/SpecialOfferPanel/Buy" look up, so two panels
        // must not be alive at once.
        Engine::GameObject* made = Engine::Instantiate(prefab, hud->GetTransform());
        made->SetName("SpecialOfferPanel");
        auto* panel = made->GetComponent<SpecialOfferPanel>();
        // The panel gets its offer before any frame runs here, and two frames pass before the
        // caller reads its texts or taps it.
        panel->Initialize(offerID);
        RunFrames(2);
        return panel;
    }
    // Unlike the button tests, this sets no expiry of its own: the offer keeps the duration it is
    // started with, which the countdown tests read as "2hr 0m".
    void StartOffer(const std::string& offerID)
    {
        // The offer is started with the developer command, which the backend runs only while switched on.
        QSDKTest_SetDebugCommandsEnabled(1);
        Call("DebugCommandForceTriggerSalesOffer", {offerID, std::string("Test")});
        // Switched off again at once, so the purchases that follow run without the developer
        // commands.
        QSDKTest_SetDebugCommandsEnabled(0);
    }
    // The balance is written by a script command but read back through TeamDoc(), so a check on
    // Premium() also shows that the script's change arrived there.
    void SetPremium(int amount) { RunCommand("team['Currencies']['Premium'] = " + std::to_string(amount)); }
    double Premium()
    {
        return TuningDetail::TeamDoc().Get({"Currencies", "Premium"}).GetDouble();
    }
    // The offers the script has marked bought, by the purchase command's argument.
    std::vector<std::string> MarkedBought()
    {
        std::vector<std::string> ids;
        // The recorded argument is JSON text, so an id still has its quotes and is parsed to get
        // the plain string. Order and duplicates are kept: ElementsAre with a single id therefore
        // also proves that the offer was marked once, not twice.
        for (const auto& call : Script().Calls("CommandSetSalesOfferPurchase"))
            ids.push_back(json::parse(call.m_Args.at(0)).get<std::string>());
        return ids;
    }
    // Gives one inner list per presentation event, in the order raised, so the outer size is the
    // number of reward presentations and an empty result means none took place.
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
        // A refused purchase opens no reward screen that could be waited for, so a fixed number of
        // frames gives the answer time to arrive. With granted false the helper ends here and the
        // caller checks that nothing changed.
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
        // The wait matters to tests that open the popup again: UntilShown(POPUP) could otherwise
        // be satisfied by the one that is still closing.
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
    // The bundle costs 150 Premium: 1000 - 150 = 850 here, and 850 - 150 = 700 after the second
    // purchase below.
    EXPECT_DOUBLE_EQ(Premium(), 850.0);
    ASSERT_TRUE(UntilShown(POPUP)) << "the popup stays open after a premium purchase";
    CloseThePopup();

    // Pushed with the product alone (as an older opener did): the purchase goes through and marks no
    // offer, rather than the one the popup sold before.
    Script().Clear();
    // Both recorders are emptied, or the first purchase's mark and presentation would still be
    // there and the checks for no mark and exactly one presentation would fail.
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
    // 10 is below the bundle's price of 150, so the purchase has to be refused.
    SetPremium(10);
    ASSERT_TRUE(SalesOffersManager::ShowOfferScreen("", "weekend_bundle", "sao_weekend_bundle"));
    ASSERT_TRUE(UntilShown(POPUP));
    BuyWithPremium(false);
    // The recorded command shows that the popup sends the purchase without stopping at the
    // balance, and that the refusal comes with the answer. The store panel behaves differently:
    // when short of Premium it sends no purchase command.
    EXPECT_FALSE(Script().Calls("CommandPurchaseProduct").empty()) << "the purchase answer decides";
    EXPECT_THAT(MarkedBought(), ::testing::IsEmpty());
    EXPECT_TRUE(PresentedLists().empty());
    EXPECT_EQ(Bus().Count<GameEvents::StoreRefreshEvent>(), 0u);
    EXPECT_DOUBLE_EQ(Premium(), 10.0);
    EXPECT_TRUE(ScreenShown(POPUP));
}

TEST_F(SpecialOfferScreensTest, APanelCountsDownAndAsksForOneStoreRefreshWhenItsOfferRunsOut)
{
    struct Case
    {
        const char* name;
        bool started;
        bool banner;
        std::size_t refreshes;
    };
    // The cases share one world and depend on their order. The first starts the offer and moves
    // the time by 7201 + 100 s, so the second, which starts nothing, finds the same offer already
    // run out.
    const Case cases[] = {{"running offer", true, true, 1u}, {"offer with no time left", false, false, 0u}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.started)
            StartOffer("sao_weekend_bundle");
        // Cleared before the panel is made, so the refresh from the previous case is not counted,
        // while one raised during the panel's own setup would be.
        Bus().Clear();
        SpecialOfferPanel* panel = Panel("sao_weekend_bundle");
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(Shown("HUD/SpecialOfferPanel/TimerBanner"), c.banner);
        if (c.banner)
        {
            EXPECT_EQ(TextAt("HUD/SpecialOfferPanel/TimerBanner/Label"), "2hr 0m");
        }
        EXPECT_EQ(TextAt("HUD/SpecialOfferPanel/Name"), Catalog::GetProduct(ProductID("weekend_bundle"))->Name());
        // One second more than the two hours on the label, so the running offer is past its end
        // when the next frames run.
        MoveServerTime(7201);
        RunFrames(10);
        EXPECT_EQ(Bus().Count<GameEvents::StoreRefreshEvent>(), c.refreshes);
        MoveServerTime(100);
        RunFrames(10);
        EXPECT_EQ(Bus().Count<GameEvents::StoreRefreshEvent>(), c.refreshes) << "once, not every frame";
        // Removed at once, so the next case's paths find its own panel and not this one.
        Engine::DestroyImmediate(panel->GetGameObject());
    }
}

TEST_F(SpecialOfferScreensTest, APanelsPremiumOfferBuysAfterTheConfirmationOrPointsToThePremiumSection)
{
    StartOffer("sao_weekend_bundle");
    SetPremium(1000);
    ASSERT_NE(Panel("sao_weekend_bundle"), nullptr);
    ASSERT_TRUE(Tap("HUD/SpecialOfferPanel/Buy"));
    ASSERT_TRUE(UntilShown("ConfirmPopup"));
    ASSERT_TRUE(Tap("ConfirmPopup/Buttons/Yes"));
    ASSERT_TRUE(UntilShown("GachaScreen"));
    ASSERT_TRUE(TapThroughRewards());
    RunFrames(60);
    EXPECT_THAT(MarkedBought(), ElementsAre("sao_weekend_bundle"));
    EXPECT_THAT(PresentedLists(), ElementsAre(ElementsAre("cash_1h", "ticket_gold", "tickets_silver_3")));
    EXPECT_EQ(Bus().Count<GameEvents::StoreRefreshEvent>(), 1u);
    EXPECT_DOUBLE_EQ(Premium(), 850.0);

    // Short of premium currency: no purchase, the insufficient-currency popup, whose OK opens the
    // store's premium section.
    Script().Clear();
    // Below the price of 150 again, on the same panel that has just sold the bundle at 1000.
    SetPremium(10);
    ASSERT_TRUE(Tap("HUD/SpecialOfferPanel/Buy"));
    ASSERT_TRUE(UntilShown("InsufficientCurrencyPopup")) << ViewText();
    ASSERT_TRUE(Tap("InsufficientCurrencyPopup/Buttons/Yes"));
    RunFrames(30);
    // The bus was not cleared between the two halves, so a count of 1 also shows that the
    // successful purchase sent nobody to the store.
    ASSERT_EQ(Bus().Count<GameEvents::GoToStoreLink>(), 1u);
    EXPECT_EQ(Bus().Records<GameEvents::GoToStoreLink>()[0].storeSection, Store::EStoreSection::Premium);
    EXPECT_TRUE(Script().Calls("CommandPurchaseProduct").empty());
    EXPECT_DOUBLE_EQ(Premium(), 10.0);
}

TEST_F(SpecialOfferScreensTest, ARealMoneyOfferPresentsWhatTheBackendGranted)
{
    StartOffer("sao_starter_bundle");
    // The manager may not exist yet in the first frames, so the pointer is tested before
    // Initialized() is called. The tap on Buy has to wait for this, since the purchase goes
    // through the platform store.
    ASSERT_TRUE(FramesUntil([] { return IAPManager::Instance() != nullptr && IAPManager::Instance()->Initialized(); }))
        << "the platform store answers";
    ASSERT_NE(Panel("sao_starter_bundle"), nullptr);
    // Read before the tap, so the last check is on the 500 added and does not depend on the
    // starting balance.
    const double premium = Premium();
    ASSERT_TRUE(Tap("HUD/SpecialOfferPanel/Buy"));
    ASSERT_TRUE(UntilShown("GachaScreen")) << ViewText();
    EXPECT_FALSE(ScreenShown("ConfirmPopup")) << "real money is asked for by the platform, not by a confirmation";
    // The items the backend granted, from the receipt's grant records.
    EXPECT_THAT(PresentedLists(), ElementsAre(ElementsAre("gems_500", "cash_4h", "tickets_silver_3")));
    ASSERT_EQ(Bus().Count<GameEvents::GachaPresentationEvent>(), 1u);
    EXPECT_EQ(Bus().Records<GameEvents::GachaPresentationEvent>()[0].m_catalogProductId, "starter_bundle");
    ASSERT_TRUE(TapThroughRewards());
    RunFrames(60);
    EXPECT_THAT(MarkedBought(), ElementsAre("sao_starter_bundle"));
    EXPECT_EQ(Bus().Count<GameEvents::StoreRefreshEvent>(), 1u);
    EXPECT_DOUBLE_EQ(Premium(), premium + 500.0);
}

TEST_F(SpecialOfferScreensTest, APremiumPackSoldAsAnOfferMarksThatOfferBoughtAndThePlainPackMarksNone)
{
    StartOffer("sao_gems_welcome");
    ASSERT_TRUE(FramesUntil([] { return IAPManager::Instance() != nullptr && IAPManager::Instance()->Initialized(); }))
        << "the platform store answers";
    const double premium = Premium();
    // The offer's pack popup, as the offer manager opens it, bought by a tap on its price.
    ASSERT_TRUE(SalesOffersManager::ShowOfferScreen("", "gems_medium", "sao_gems_welcome"));
    ASSERT_TRUE(UntilShown("GemPackPopup")) << ViewText();
    ASSERT_TRUE(TapRegistered("Popups/GemPackPopup/Buy"));
    ASSERT_TRUE(FramesUntil([] { return !ScreenShown("GemPackPopup"); })) << "the popup closes after the purchase";
    RunFrames(60);
    EXPECT_THAT(MarkedBought(), ElementsAre("sao_gems_welcome"));
    EXPECT_DOUBLE_EQ(Premium(), premium + 500.0);

    // The same pack from the store's premium section names no offer: bought, and no offer marked.
    Script().Clear();
    Engine::Resources::Load<ScreenIDObject>("ui/ids/GemPackPopup")
        ->Show({Catalog::GetProduct(ProductID("gems_medium")), std::string("sale_offer"), std::string(),
                std::string("template"), std::string()});
    ASSERT_TRUE(UntilShown("GemPackPopup")) << ViewText();
    ASSERT_TRUE(TapRegistered("Popups/GemPackPopup/Buy"));
    ASSERT_TRUE(FramesUntil([] { return !ScreenShown("GemPackPopup"); }));
    RunFrames(60);
    EXPECT_THAT(MarkedBought(), ::testing::IsEmpty());
    EXPECT_DOUBLE_EQ(Premium(), premium + 1000.0);
}

TEST_F(SpecialOfferScreensTest, TheStoresOfferItemsOpenTheirOffersScreenOnTheirOffer)
{
    // Works like Panel() for the store's item prefabs: it gives null if the prefab or the HUD is
    // missing, and names the copy after its prefab so that the paths below can find it.
    const auto place = [this](const char* prefabName, const std::string& offerID) -> StoreItem*
    {
        auto* prefab = Engine::Resources::Load<Engine::GameObject>(std::string("ui/prefabs/") + prefabName);
        Engine::GameObject* hud = Find("ScreenCanvas/HUD");
        if (prefab == nullptr || hud == nullptr)
            return nullptr;
        Engine::GameObject* made = Engine::Instantiate(prefab, hud->GetTransform());
        made->SetName(prefabName);
        auto* item = made->GetComponent<StoreItem>();
        item->InitializeSaleOfferID(offerID);
        RunFrames(2);
        return item;
    };
    // A bundle's banner: its title, price and reward strip; a tap opens the bundle popup on its offer,
    // whose purchase marks that offer bought.
    StartOffer("sao_weekend_bundle");
    SetPremium(1000);
    StoreItem* bundle = place("SpecialOfferBundleItem", "sao_weekend_bundle");
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(TextAt("HUD/SpecialOfferBundleItem/Frame/Title"), Catalog::GetProduct(ProductID("weekend_bundle"))->Name());
    // The strip's entry is found by the catalog item's id, and its label carries the quantity of 3
    // with a plus sign.
    EXPECT_EQ(TextAt("HUD/SpecialOfferBundleItem/Frame/Rewards/tickets_silver_3/Container/Quantity"), "+3");
    EXPECT_FALSE(Shown("HUD/SpecialOfferBundleItem/Background")) << "no event theme given";
    ASSERT_TRUE(Tap("HUD/SpecialOfferBundleItem/Frame/Panel"));
    ASSERT_TRUE(UntilShown(POPUP)) << ViewText();
    BuyWithPremium(true);
    EXPECT_THAT(MarkedBought(), ElementsAre("sao_weekend_bundle"));
    CloseThePopup();
    Engine::DestroyImmediate(bundle->GetGameObject());

    // An offer on a plain product: its icon and name, and a tap on its price opens the offer's screen.
    StartOffer("sao_gems_welcome");
    StoreItem* gems = place("SpecialOfferItem", "sao_gems_welcome");
    ASSERT_NE(gems, nullptr);
    EXPECT_EQ(TextAt("HUD/SpecialOfferItem/Title"), Catalog::GetProduct(ProductID("gems_medium"))->Name());
    ASSERT_TRUE(Tap("HUD/SpecialOfferItem/PurchaseButton"));
    ASSERT_TRUE(UntilShown("GemPackPopup")) << ViewText();
}

TEST_F(SpecialOfferScreensTest, InAnEventThePanelsInfoButtonOpensTheEventOfferPopupOnItsOffer)
{
    // The event is entered first, so the offer is started and the panel is built with the player
    // already in it.
    Enter("ev_main");
    StartOffer("sao_event_gems");
    ASSERT_NE(Panel("sao_event_gems"), nullptr);
    ASSERT_TRUE(Tap("HUD/SpecialOfferPanel/Info"));
    ASSERT_TRUE(UntilShown("EventOfferDisplay")) << ViewText();
    EXPECT_EQ(TextAt("EventOfferDisplay/Name"), Catalog::GetProduct(ProductID("gems_large"))->Name());
    EXPECT_THAT(TextAt("EventOfferDisplay/Timer/Label"), ::testing::Not(::testing::IsEmpty()))
        << "the popup counts down the offer it was given";
}

TEST_F(SpecialOfferScreensTest, ABundleRowShowsItsAmountOnlyAboveOneAndNotForAnInventoryItemThatIsNotGlobal)
{
    struct Case
    {
        const char* name;
        const char* silverGlobal; // the "Global" laid for ticket_silver, or null for none
        // The text expected on the label; an empty string means that the Amount element must not
        // be shown at all.
        std::string silverAmount;
    };
    const Case cases[] = {{"no Global key", nullptr, "3"}, {"Global true", "true", "3"}, {"Global false", "false", ""}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts from the package's source file, not from the copy that the previous
        // case wrote, so a "Global" laid by one case does not reach the next.
        json inventory = json::parse(std::ifstream(std::string(MARQUEE_PACKAGE_DIR) + "/tuning/inventory.json"));
        // With a null pointer the key is left as the source has it. Parsing the text gives a JSON
        // boolean; assigning the text itself would store the string "false".
        if (c.silverGlobal != nullptr)
            inventory["Items"]["ticket_silver"]["Global"] = json::parse(c.silverGlobal);
        const fs::path file = fs::path(PackageFolder()) / "tuning" / "inventory.json";
        fs::remove(file);
        // The stream is a temporary, so it is flushed and closed at the end of this statement. A
        // named stream could still hold the text in its buffer when RetrieveTuning reads the file.
        std::ofstream(file) << inventory.dump();
        Call("RetrieveTuning");

        // The parameters go by position: the third is the offer's id, and the last is where the
        // event test passes "event_bundle" to get the countdown.
        OpenScreen(POPUP, {Catalog::GetProduct(ProductID("weekend_bundle")), std::string("sale_offer"),
                           std::string("sao_weekend_bundle"), std::string("template"), std::string()});
        ASSERT_TRUE(UntilShown(POPUP));
        // The rows are named after the bundle's catalog items, such as tickets_silver_3, while the
        // "Global" flag sits on the inventory item ticket_silver.
        const std::string rows = std::string(POPUP) + "/InfoCardNoImage/InfoContent/Rewards/List/";
        EXPECT_EQ(Shown(rows + "tickets_silver_3/Amount"), !c.silverAmount.empty()) << ViewText();
        if (!c.silverAmount.empty())
        {
            EXPECT_EQ(TextAt(rows + "tickets_silver_3/Amount/Label"), c.silverAmount);
        }
        EXPECT_FALSE(Shown(rows + "ticket_gold/Amount")) << "an amount of 1 shows no label";
        EXPECT_EQ(TextAt(rows + "ticket_gold/Name"), LocalizationManager::Get("ticket_gold_NAME"));
        EXPECT_FALSE(Shown(POPUP + std::string("/TimerBanner"))) << "only an event bundle counts down";
        // Closed in each round, so the next case opens the popup anew on the tuning it has laid.
        CloseThePopup();
    }
}

TEST_F(SpecialOfferScreensTest, AnEventBundleWithoutOfferTimeCountsDownToTheEventsEnd)
{
    Enter("ev_main");
    // No offer has been started here, so the popup has no offer time to count and falls back to
    // the event's.
    OpenScreen(POPUP, {Catalog::GetProduct(ProductID("weekend_bundle")), std::string("sale_offer"),
                       std::string("sao_weekend_bundle"), std::string("template"), std::string("event_bundle")});
    ASSERT_TRUE(UntilShown(POPUP));
    ASSERT_TRUE(Shown(POPUP + std::string("/TimerBanner"))) << ViewText();
    // 10000 s are 2 hours (7200 s) and 2800 s, which is 46 full minutes; the 40 s left over are
    // not shown.
    EXPECT_EQ(TextAt(POPUP + std::string("/TimerBanner/Label")), "2hr 46m") << "the event ends 10000 s after now";

    // With time of its own, the offer's time is shown instead.
    CloseThePopup();
    StartOffer("sao_weekend_bundle");
    // The parameters are the same as before and only the running offer differs, so the change from
    // "2hr 46m" to "2hr 0m" comes from the offer's own time.
    OpenScreen(POPUP, {Catalog::GetProduct(ProductID("weekend_bundle")), std::string("sale_offer"),
                       std::string("sao_weekend_bundle"), std::string("template"), std::string("event_bundle")});
    ASSERT_TRUE(UntilShown(POPUP));
    EXPECT_EQ(TextAt(POPUP + std::string("/TimerBanner/Label")), "2hr 0m");
}

TEST_F(SpecialOfferScreensTest, TheEventTimerCountsDownToTheEventsEndOnlyWhenShownInAnEvent)
{
    auto* prefab = Engine::Resources::Load<Engine::GameObject>("ui/prefabs/SpecialOffersEventTimer");
    ASSERT_NE(prefab, nullptr);
    // Outside events the label is left as it is.
    Engine::GameObject* outside = Engine::Instantiate(prefab, Find("ScreenCanvas/HUD")->GetTransform());
    outside->SetName("OutsideTimer");
    RunFrames(3);
    EXPECT_EQ(TextAt("HUD/OutsideTimer"), "");
    // The first timer is removed before the event is entered, so the second part starts with a
    // timer made inside the event.
    Engine::DestroyImmediate(outside);

    Enter("ev_main");
    Engine::GameObject* made = Engine::Instantiate(prefab, Find("ScreenCanvas/HUD")->GetTransform());
    made->SetName("EventTimer");
    RunFrames(3);
    EXPECT_EQ(TextAt("HUD/EventTimer"), "Ends in 2hr 46m");
    // One second past the event's end, 10000 s after the start.
    MoveServerTime(10001);
    RunFrames(3);
    EXPECT_EQ(TextAt("HUD/EventTimer"), "") << "cleared once the event is over";
}

TEST_F(SpecialOfferScreensTest, ACollectibleOfferPanelShowsTheBoostsNextStepAsAPercentage)
{
    // Edits one tuning file: reads the package's source, applies the edit and writes the result
    // into this world's folder. A second call for the same root would start from the source again
    // and lose the first edit, so all changes to a root belong in one call.
    const auto lay = [this](const std::string& root, const std::function<void(json&)>& edit)
    {
        json doc = json::parse(std::ifstream(std::string(MARQUEE_PACKAGE_DIR) + "/tuning/" + root + ".json"));
        edit(doc);
        const fs::path file = fs::path(PackageFolder()) / "tuning" / (root + ".json");
        fs::remove(file);
        std::ofstream(file) << doc.dump();
    };
    lay("catalog",
        [](json& doc)
        {
            doc["Products"]["pilgrim_offer"] = {{"Active", true},
                                                {"Type", "NonConsumable"},
                                                {"Cost", {{"Premium", 30}}},
                                                {"Item", "Customer_Pilgrim_Purchase"}};
            // Only the description is set, and other keys the item may have stay. The {0} is the
            // place where the panel puts the percentage.
            doc["Items"]["Customer_Pilgrim_Purchase"]["Description"] = "Earn {0}% more";
        });
    // The offer names nothing but its product; the panel reaches the description through the
    // product's "Item".
    lay("sales_offers", [](json& doc) { doc["Offers"]["sao_pilgrim"] = {{"ProductID", "pilgrim_offer"}}; });
    Call("RetrieveTuning");
    // Supplies the boost with a fixed answer. The asserts check the arguments as well: the item's
    // id, and the same id with "Inv_" in front as the collectible.
    RunScript("import qsdk\n"
              "@qsdk.function\n"
              "def GetCollectibleBoost(product_item, collectible, preview):\n"
              "    assert product_item == 'Customer_Pilgrim_Purchase' and collectible == 'Inv_Customer_Pilgrim_Purchase'\n"
              "    return {'next_mult': 1.25}\n");
    // The offer is not started, so the description is shown without the offer having any time
    // left.
    ASSERT_NE(Panel("sao_pilgrim"), nullptr);
    // The next multiplier of 1.25 is shown as its gain over 1: (1.25 - 1) * 100 = 25.
    EXPECT_EQ(TextAt("HUD/SpecialOfferPanel/Description"), "Earn 25% more");
}
} // namespace
