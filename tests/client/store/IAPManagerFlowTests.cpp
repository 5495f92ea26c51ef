// Real-money purchases from the player's tap to the backend's grants: one purchase at a time behind the
// waiting popup with the game clock stopped, the store's records taken one by one and submitted after the
// "IAPManager" post, the answer signalled at once and completed a frame later, and every way a purchase
// can end short of a grant.

#include "support/StoreSession.h"

#include "boot/GameManager.h"
#include "core/EventManager.h"
#include "core/GameClockHold.h"
#include "core/GameEvents/UIEvents.h"
#include "platform/AnalyticsManager.h"
#include "store/Catalog.h"
#include "store/CatalogProduct.h"
#include "store/IAPManager.h"
#include "store/IIAPListener.h"
#include "ui/LoadingPopup.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"

#include "Engine/Resources.h"
#include "Engine/Time.h"
#include "Engine/UI/ViewTree.h"
#include "Services/Attribution.h"
#include "Services/Billing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace StoreTest
{
namespace
{
using Services::Billing;
using Reason = Services::Billing::PurchaseFailureReason;

const std::string kGems = "gems_small";
const std::string kFullGems = "com.marquee.client.gems_small";
// "gems_small" sells 80 "Premium" for $0.99.
constexpr double kGemsAmount = 80.0;

// The analytics manager's debug lines of real-money purchases whose text after "PurchaseIAP " starts
// with `product` (the full store id and what follows it).
std::vector<std::string> PurchaseReports(const std::vector<Engine::LogLine>& log, const std::string& product)
{
    const std::string prefix = std::string(AnalyticsManager::LOG_PREFIX) + "PurchaseIAP " + product;
    std::vector<std::string> lines;
    for (const Engine::LogLine& line : log)
        if (line.Text.starts_with(prefix))
            lines.push_back(line.Text);
    return lines;
}

// A listener of one product, as features register them: what it heard and in which frame.
class RecordingListener final : public IIAPListener
{
public:
    explicit RecordingListener(std::string product) : m_Product(std::move(product)) {}
    ::ProductID ProductID() const override { return ::ProductID(m_Product); }
    void OnPurchaseComplete(bool success, const QSDK::JSONNode& grants) override
    {
        heard.push_back({success, grants != nullptr && grants.IsValid() ? grants.WriteJson(false) : "null",
                         Engine::Time::GetFrameCount()});
    }
    std::vector<Answer> heard;

private:
    std::string m_Product;
};

class IAPManagerFlowTest : public StoreSession
{
protected:
    static LoadingPopup* Loading()
    {
        ScreenManager* screens = ScreenManager::Instance();
        return screens != nullptr && screens->LoadingID() != nullptr
                   ? dynamic_cast<LoadingPopup*>(screens->LoadingID()->Reference())
                   : nullptr;
    }
    static bool WaitingFor(const std::string& signal)
    {
        const LoadingPopup* loading = Loading();
        return loading != nullptr && loading->IsWaiting() && loading->AwaitedSignal() == signal;
    }
    // The popup of the id has closed: its object is no longer active.
    static bool Gone(const std::string& idName)
    {
        const ScreenIDObject* id = Engine::Resources::Load<ScreenIDObject>("ui/ids/" + idName);
        const ScreenBase* screen = id != nullptr ? id->Reference() : nullptr;
        return screen == nullptr || !screen->GetGameObject()->GetActiveInHierarchy();
    }
    static bool ClockStopped() { return Engine::Time::GetTimeScale() == 0.0f; }
    static bool PurchaseStarted() { return GameManager::Instance()->PurchaseStarted; }
    void Buy(const std::string& product) { Catalog::Purchase(ProductID(product), Recorder()); }
    // Until nothing is under way and the completion (a frame later) has run.
    bool UntilSettled()
    {
        const bool settled =
            PumpUntil([this] { return !Store()->IsPurchaseUnderWay() && Store()->WaitingCount() == 0; });
        Frames(2);
        return settled;
    }
};

TEST_F(IAPManagerFlowTest, AnApprovedPackWaitsWithTheClockStoppedAndCompletesOneFrameAfterTheBackendsAnswer)
{
    Services::Attribution::Start("key", "secret");
    Services::Attribution::ResumeAllTracking();
    RecordingListener listener(kGems);
    Store()->AddListener(&listener);
    std::vector<std::string> shown;
    EventManager::EventListenerHandle rewards = EventManager::AddListener<GameEvents::ShowRewardsEvent>(
        EventManager::EventDelegate<GameEvents::ShowRewardsEvent>(
            [&shown](const GameEvents::ShowRewardsEvent& e)
            {
                for (const auto& [currency, amount] : e.m_RewardAmounts)
                    shown.push_back(currency + " " + std::to_string(static_cast<int>(amount)));
            }));
    const double before = Balance("Premium");

    // The pack's popup, opened as a store entry opens it, and its purchase button tapped.
    Engine::Resources::Load<ScreenIDObject>("ui/ids/GemPackPopup")
        ->Show({Catalog::GetProduct(ProductID(kGems)), std::string("sale_offer"), std::string(),
                std::string("template"), std::string()});
    ASSERT_TRUE(PumpUntil([] { return ShownPopup("GemPackPopup"); }));
    EXPECT_EQ(TextAt("GemPackPopup/PurchaseButton/Price"), "$0.99") << "the store's own price";
    ASSERT_TRUE(TapRegistered("Popups/GemPackPopup/Buy"));

    EXPECT_TRUE(WaitingFor("Purchase: " + kGems));
    EXPECT_TRUE(ClockStopped());
    EXPECT_TRUE(PurchaseStarted());
    EXPECT_EQ(GameClockHold::Holders(), std::vector<std::string>{"IAPManager"});
    EXPECT_EQ(Calls("InitiatePurchase"), std::vector<std::string>{kFullGems});
    const std::string order = LastOrder();
    ASSERT_FALSE(order.empty());

    int answered = -1;
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            if (!Store()->IsPurchaseUnderWay())
                answered = Engine::Time::GetFrameCount();
            return answered >= 0;
        }));
    EXPECT_EQ(Posts("IAPManager"), 1) << "the queue is posted before the submission";
    EXPECT_NE(Ledger(order).find(Session().Manager().TeamID()), std::string::npos)
        << "the submission was granted";
    EXPECT_FALSE(ClockStopped()) << "the answer lets the clock run";
    EXPECT_FALSE(PurchaseStarted());
    EXPECT_FALSE(WaitingFor("Purchase: " + kGems)) << "the answer signals the popup";
    EXPECT_EQ(Calls("ConfirmPendingPurchase"), std::vector<std::string>{order});
    EXPECT_TRUE(listener.heard.empty()) << "listeners hear one frame after the answer";

    Frames(1);
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_TRUE(listener.heard[0].Success);
    EXPECT_EQ(listener.heard[0].Frame, answered + 1);
    EXPECT_NE(listener.heard[0].Grants.find("gems_80"), std::string::npos) << listener.heard[0].Grants;
    EXPECT_EQ(shown, std::vector<std::string>{"Premium 80"}) << "the popup presents the pack";
    EXPECT_DOUBLE_EQ(Balance("Premium"), before + kGemsAmount) << "granted by the backend, once";
    EXPECT_EQ(PurchaseReports(Session().Log(), kFullGems + "Duration:").size(), 1u)
        << "the purchase is reported once";
    ASSERT_EQ(Services::Attribution::InAppPurchases().size(), 1u);
    EXPECT_EQ(Services::Attribution::InAppPurchases()[0].OrderId, order);
    EXPECT_EQ(Services::Attribution::InAppPurchases()[0].ProductId, kFullGems);
    ASSERT_TRUE(PumpUntil([] { return !ShownPopup("GemPackPopup"); }))
        << "the popup closes after the purchase";

    // Receipts and tokens are the player's payment secrets: no log line carries them.
    const Billing::PurchaseRecord record = Billing::Orders().back();
    for (const Engine::LogLine& line : Session().Log())
    {
        EXPECT_EQ(line.Text.find(record.Token), std::string::npos) << line.Text;
        EXPECT_EQ(line.Text.find("Signature"), std::string::npos) << line.Text;
    }
    rewards.Remove();
    Store()->RemoveListener(&listener);
}

// A device whose store refuses to start.
class IAPManagerUnavailableTest : public IAPManagerFlowTest
{
protected:
    Options GetStoreOptions() const override
    {
        Options options;
        options.BeforeStart = []
        { Billing::ScriptInitializationFailure(Billing::InitializationFailureReason::NoProductsAvailable); };
        options.Boot = false;
        return options;
    }
};

TEST_F(IAPManagerUnavailableTest, AStoreThatFailsToInitialiseFailsEachPurchaseAFrameLaterAndShowsTheFailure)
{
    ASSERT_TRUE(Boot(false));
    Frames(10);
    EXPECT_FALSE(Store()->Initialized());
    EXPECT_EQ(CountLog("Purchasing failed to initialize. Reason: NoProductsAvailable"), 1);

    Buy(kGems);
    EXPECT_TRUE(Answers().empty());
    EXPECT_FALSE(ClockStopped());
    Frames(1);
    ASSERT_EQ(Answers().size(), 1u);
    EXPECT_FALSE(Answers()[0].Success);
    EXPECT_EQ(Answers()[0].Grants, "null");
    EXPECT_EQ(CountLog("Purchase failed: gems_small PurchasingUnavailable"), 1);
    ASSERT_TRUE(PumpUntil([] { return ShownPopup("OkPopup"); }));
    EXPECT_EQ(TextAt("OkPopup/Title"), "Purchase failed");
    EXPECT_TRUE(Calls("InitiatePurchase").empty());
    EXPECT_FALSE(ClockStopped());
}

TEST_F(IAPManagerFlowTest, ASecondPurchaseWhileOneIsUnderWayFailsAloneAndTheFirstStillCompletes)
{
    Billing::QueueAnswer({Billing::Answer::Defer});
    const double before = Balance("Premium");
    Buy(kGems);
    Frames(2);
    Buy("gems_medium");
    Frames(1);
    ASSERT_EQ(Answers().size(), 1u);
    EXPECT_FALSE(Answers()[0].Success) << "the second purchase fails";
    EXPECT_EQ(CountLog("Purchase failed: gems_medium ExistingPurchasePending"), 1);
    EXPECT_EQ(Calls("InitiatePurchase").size(), 1u) << "the store never hears of it";
    EXPECT_TRUE(WaitingFor("Purchase: " + kGems)) << "the first keeps its popup";
    EXPECT_TRUE(ClockStopped()) << "and the stopped clock";
    Frames(10);
    EXPECT_FALSE(ShownPopup("OkPopup")) << "no failure popup takes the waiting popup's place";

    Billing::CompleteDeferred();
    ASSERT_TRUE(UntilSettled());
    ASSERT_EQ(Answers().size(), 2u);
    EXPECT_TRUE(Answers()[1].Success) << "the first purchase's own caller hears its grant";
    EXPECT_FALSE(ClockStopped()) << "the clock runs again at its earlier scale";
    EXPECT_FLOAT_EQ(Engine::Time::GetTimeScale(), 1.0f);
    EXPECT_DOUBLE_EQ(Balance("Premium"), before + kGemsAmount);
}

TEST_F(IAPManagerFlowTest, EachRefusalOfTheStoreEndsThePurchaseWithoutAGrantAndLetsTheClockRun)
{
    struct Case
    {
        Billing::ScriptedAnswer Answer;
        const char* Logged;
    };
    const Case cases[] = {
        {{Billing::Answer::Decline, Reason::PurchasingUnavailable}, "PurchasingUnavailable"},
        {{Billing::Answer::Decline, Reason::ProductUnavailable}, "ProductUnavailable"},
        {{Billing::Answer::Decline, Reason::SignatureInvalid}, "SignatureInvalid"},
        {{Billing::Answer::Decline, Reason::PaymentDeclined}, "PaymentDeclined"},
        {{Billing::Answer::Decline, Reason::DuplicateTransaction}, "DuplicateTransaction"},
        {{Billing::Answer::Decline, Reason::Unknown}, "Unknown"},
        {{Billing::Answer::Cancel}, "UserCancelled"},
    };
    const double before = Balance("Premium");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Logged);
        const std::size_t answers = Answers().size();
        Billing::QueueAnswer(c.Answer);
        Buy(kGems);
        EXPECT_FALSE(ClockStopped()) << "the refusal came at once";
        Frames(1);
        ASSERT_EQ(Answers().size(), answers + 1);
        EXPECT_FALSE(Answers().back().Success);
        EXPECT_EQ(CountLog(std::string("Purchase failed: gems_small ") + c.Logged), 1);
        ASSERT_TRUE(PumpUntil([] { return ShownPopup("OkPopup"); }));
        ASSERT_TRUE(Session().Tap("OkPopup/Buttons/OK"));
        ASSERT_TRUE(PumpUntil([] { return Gone("OkPopup"); }));
    }
    EXPECT_DOUBLE_EQ(Balance("Premium"), before);
    EXPECT_TRUE(Calls("ConfirmPendingPurchase").empty());
    EXPECT_TRUE(GameClockHold::Holders().empty());

    // Real money and premium in one cost: the catalog sends it to the store, which was never offered it.
    const std::size_t answers = Answers().size();
    Buy("gems_founder_pack");
    ASSERT_TRUE(PumpUntil([&] { return Answers().size() == answers + 1; }));
    EXPECT_FALSE(Answers().back().Success);
    EXPECT_EQ(Calls("InitiatePurchase").back(), "com.marquee.client.gems_founder_pack");
    EXPECT_EQ(CountLog("Purchase failed: gems_founder_pack ProductUnavailable"), 1);
    EXPECT_DOUBLE_EQ(Balance("Premium"), before);
}

TEST_F(IAPManagerFlowTest, ADeferredPaymentCompletesForItsCallerOrLaterWithoutOneAndIsGrantedOnce)
{
    const double before = Balance("Premium");
    // Paid while the popup still waits: the caller hears the grant.
    Billing::QueueAnswer({Billing::Answer::Defer});
    Buy(kGems);
    Frames(30);
    EXPECT_TRUE(WaitingFor("Purchase: " + kGems));
    Billing::CompleteDeferred();
    ASSERT_TRUE(UntilSettled());
    ASSERT_EQ(Answers().size(), 1u);
    EXPECT_TRUE(Answers()[0].Success);
    EXPECT_DOUBLE_EQ(Balance("Premium"), before + kGemsAmount);

    // Left unanswered: the wait ends as pending, the clock runs and no failure is shown.
    Billing::QueueAnswer({Billing::Answer::Defer});
    Buy(kGems);
    ASSERT_TRUE(PumpUntil([this] { return Answers().size() == 2; },
                          static_cast<int>(IAPManager::STORE_ANSWER_TIMEOUT * 60) + 120));
    EXPECT_FALSE(Answers()[1].Success);
    EXPECT_EQ(Store()->LastOutcome().Kind, IAPManager::OutcomeKind::Pending);
    EXPECT_FALSE(ClockStopped());
    EXPECT_FALSE(PurchaseStarted());
    Frames(30);
    EXPECT_FALSE(ShownPopup("OkPopup"));
    EXPECT_FALSE(WaitingFor("Purchase: " + kGems));

    // The store delivers it later: granted once, with no caller and no popup.
    Billing::CompleteDeferred();
    ASSERT_TRUE(UntilSettled());
    EXPECT_EQ(Answers().size(), 2u);
    EXPECT_DOUBLE_EQ(Balance("Premium"), before + 2 * kGemsAmount);
    EXPECT_EQ(Calls("ConfirmPendingPurchase").size(), 2u);
    EXPECT_FALSE(ClockStopped());
}

TEST_F(IAPManagerFlowTest, ADeferredPaymentCompletedWhileTheGameIsClosedIsGrantedAtTheNextStartOnce)
{
    const double before = Balance("Premium");
    Billing::QueueAnswer({Billing::Answer::Defer});
    Buy(kGems);
    Frames(10);
    ASSERT_EQ(Billing::Deferred().size(), 1u);

    ASSERT_TRUE(Restart());
    ASSERT_TRUE(UntilSettled());
    EXPECT_DOUBLE_EQ(Balance("Premium"), before + kGemsAmount) << "delivered at the start and granted";
    EXPECT_TRUE(Billing::Pending().empty()) << "and confirmed";
    EXPECT_FALSE(ClockStopped()) << "an earlier run's purchase never stops the clock";
    EXPECT_FLOAT_EQ(Engine::Time::GetTimeScale(), 1.0f);

    ASSERT_TRUE(Restart());
    Frames(120);
    EXPECT_DOUBLE_EQ(Balance("Premium"), before + kGemsAmount) << "never a second time";
}

TEST_F(IAPManagerFlowTest, TwoRecordsInOneFrameAreSubmittedOneAfterTheOtherAndEachIsGranted)
{
    const double before = Balance("Premium");
    Billing::DeliverPurchase(kFullGems);
    Billing::DeliverPurchase(kFullGems);
    EXPECT_TRUE(Store()->IsPurchaseUnderWay());
    EXPECT_EQ(Store()->WaitingCount(), 1u) << "the second waits";
    int firstAnswered = -1;
    int secondTaken = -1;
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            if (firstAnswered < 0 && Calls("ConfirmPendingPurchase").size() == 1)
                firstAnswered = Engine::Time::GetFrameCount();
            if (secondTaken < 0 && Store()->WaitingCount() == 0)
                secondTaken = Engine::Time::GetFrameCount();
            return secondTaken >= 0;
        }));
    ASSERT_GE(firstAnswered, 0) << "the second was taken before the first was answered";
    EXPECT_GT(secondTaken, firstAnswered) << "one record a frame";
    ASSERT_TRUE(UntilSettled());
    EXPECT_EQ(Calls("ConfirmPendingPurchase").size(), 2u);
    EXPECT_DOUBLE_EQ(Balance("Premium"), before + 2 * kGemsAmount);
    EXPECT_EQ(Posts("IAPManager"), 2);
}

TEST_F(IAPManagerFlowTest, ARecordThatArrivesWhileTheBootFlowRunsWaitsUntilItHasCompleted)
{
    const double before = Balance("Premium");
    // The boot flow starts again (a reboot clears its completion first).
    Session().Manager().BootflowComplete = false;
    Billing::DeliverPurchase(kFullGems);
    Frames(30);
    EXPECT_EQ(Store()->WaitingCount(), 1u);
    EXPECT_EQ(Posts("IAPManager"), 0) << "nothing is submitted before the boot completes";
    EXPECT_DOUBLE_EQ(Balance("Premium"), before);

    Session().Manager().BootflowComplete = true;
    ASSERT_TRUE(UntilSettled());
    EXPECT_DOUBLE_EQ(Balance("Premium"), before + kGemsAmount);
    EXPECT_TRUE(Billing::Pending().empty());
}

TEST_F(IAPManagerFlowTest, ASimulatedOutageHidesTheStoreForAMinuteOfGameTimeThenPricesAndPurchasesComeBack)
{
    Store()->SimulateOffline();
    EXPECT_FALSE(Store()->Initialized());
    Engine::Resources::Load<ScreenIDObject>("ui/ids/GemPackPopup")
        ->Show({Catalog::GetProduct(ProductID(kGems))});
    ASSERT_TRUE(PumpUntil([] { return ShownPopup("GemPackPopup"); }));
    const Engine::UI::ViewTree view = Engine::UI::ViewTree::Capture();
    const Engine::UI::ViewNode* loading = view.Find("GemPackPopup/PurchaseButton/Loading");
    const Engine::UI::ViewNode* price = view.Find("GemPackPopup/PurchaseButton/Price");
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->Active) << "the button waits for the store";
    EXPECT_TRUE(price == nullptr || !price->Active);

    Buy(kGems);
    Frames(1);
    ASSERT_EQ(Answers().size(), 1u);
    EXPECT_FALSE(Answers()[0].Success);
    EXPECT_EQ(CountLog("Purchase failed: gems_small PurchasingUnavailable"), 1);
    // A record the store delivers meanwhile waits for the store to come back.
    Billing::DeliverPurchase(kFullGems);
    Frames(10);
    EXPECT_EQ(Store()->WaitingCount(), 1u);

    Seconds(IAPManager::OUTAGE_SECONDS + 0.5f);
    EXPECT_TRUE(Store()->Initialized());
    EXPECT_EQ(TextAt("GemPackPopup/PurchaseButton/Price"), "$0.99")
        << "the price shows once the store is back";
    ASSERT_TRUE(UntilSettled());
    EXPECT_EQ(Calls("ConfirmPendingPurchase").size(), 1u) << "the waiting record was granted";

    Store()->Restore();
    EXPECT_EQ(Calls("RestoreTransactions"), std::vector<std::string>{"GooglePlay"});
    EXPECT_EQ(CountLog("Transactions restored. True"), 1);
}
TEST_F(IAPManagerFlowTest, ARecordOfAProductTheGameNeverOfferedIsSaidOnceAndTheBackendRefusesIt)
{
    const double before = Balance("Premium");
    // Its cost holds "USD" and "Premium": real money for the catalog, never offered to the store.
    Billing::DeliverPurchase("com.marquee.client.gems_founder_pack");
    ASSERT_TRUE(UntilSettled());
    EXPECT_EQ(CountLog("IAPManager: the store delivered order " + LastOrder() +
                       " (gems_founder_pack), a product the game did not offer; the backend decides"),
              1);
    EXPECT_EQ(Store()->LastOutcome().Kind, IAPManager::OutcomeKind::Refused);
    EXPECT_EQ(Calls("ConfirmPendingPurchase"), std::vector<std::string>{LastOrder()}) << "refused for good";
    EXPECT_DOUBLE_EQ(Balance("Premium"), before);
}

TEST_F(IAPManagerFlowTest, AWaitingPopupAlreadyGoneWhenTheAnswerSignalsItIsSaidOnceAndThePurchaseStillEnds)
{
    const double before = Balance("Premium");
    Billing::QueueAnswer({Billing::Answer::Defer});
    Buy(kGems);
    Frames(2);
    // Something else closed the waiting popup before the backend answered.
    ASSERT_TRUE(WaitingFor("Purchase: " + kGems));
    Loading()->Signal("Purchase: " + kGems);
    ASSERT_TRUE(PumpUntil([] { return !Loading()->GetGameObject()->GetActiveInHierarchy(); }));
    Billing::CompleteDeferred();
    ASSERT_TRUE(UntilSettled());
    EXPECT_EQ(
        CountLog("IAPManager: the waiting popup \"Purchase: gems_small\" is already gone; nothing to close"),
        1);
    EXPECT_FALSE(Loading()->GetGameObject()->GetActiveInHierarchy()) << "not made again";
    ASSERT_EQ(Answers().size(), 1u);
    EXPECT_TRUE(Answers()[0].Success);
    EXPECT_DOUBLE_EQ(Balance("Premium"), before + kGemsAmount);
    EXPECT_FALSE(ClockStopped());
}

// A piggy bank and a gold drop sold for real money, with their grant rules as their features register
// them.
class IAPManagerReportTest : public IAPManagerFlowTest
{
protected:
    Options GetStoreOptions() const override
    {
        std::ifstream file(std::string(MARQUEE_PACKAGE_DIR) + "/tuning/catalog.json");
        std::string catalog((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const auto insert = [&catalog](const std::string& after, const std::string& text)
        { catalog.insert(catalog.find(after) + after.size(), text); };
        insert(
            "\"Products\": {",
            R"("piggy_bank_pack": {"Active": true, "Type": "Consumable", "Cost": {"USD": 2.99}, "Item": "piggy_bank"},
                  "gold_drop_pack": {"Active": true, "Type": "Consumable", "Cost": {"USD": 4.99}, "Item": "gold_drop"},)");
        insert("\"Items\": {",
               R"("piggy_bank": {"Type": "Bank", "Name": "piggy_bank_NAME", "Description": "piggy_bank_DESC"},
                  "gold_drop": {"Type": "GoldDrop", "Name": "gold_drop_NAME", "Description": "gold_drop_DESC"},)");
        Options options;
        options.Tuning = {{"catalog", catalog}};
        return options;
    }
    void SetUp() override
    {
        IAPManagerFlowTest::SetUp();
        if (HasFatalFailure())
            return;
        RunScript("from features import store\n"
                  "store.grant_rule('Bank')(lambda team, item_id, item: {'Type': 'Bank', 'ItemID': item_id,\n"
                  "    'PiggyBankPurchase': {'PremiumCount': 120}})\n"
                  "store.grant_rule('GoldDrop')(lambda team, item_id, item: {'Type': 'GoldDrop', 'ItemID': "
                  "item_id})\n");
    }
};

TEST_F(IAPManagerReportTest, APiggyBankGrantIsReportedWithItsPremiumAndAGoldDropIsLeftToItsFeature)
{
    Buy("piggy_bank_pack");
    ASSERT_TRUE(UntilSettled());
    Buy("gold_drop_pack");
    ASSERT_TRUE(UntilSettled());
    ASSERT_EQ(Answers().size(), 2u);
    EXPECT_TRUE(Answers()[0].Success);
    EXPECT_TRUE(Answers()[1].Success);
    const std::vector<std::string> piggy =
        PurchaseReports(Session().Log(), "com.marquee.client.piggy_bank_packDuration:");
    ASSERT_EQ(piggy.size(), 1u);
    EXPECT_NE(piggy[0].find("piggy_currency_amount 120"), std::string::npos) << piggy[0];
    EXPECT_EQ(PurchaseReports(Session().Log(), "").size(), 1u) << "the gold drop reports its own purchase";
}
} // namespace
} // namespace StoreTest
