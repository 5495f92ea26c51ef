// The piggy bank on the booted bundled game: the bank a new game starts with, its growth through the
// backend's rules (features/piggy_bank.py) as the station commands make it, and its purchase for real
// money through the platform store's stand-in, with the one toast of what the bank held.

#include "support/StoreSession.h"

#include "core/EventManager.h"
#include "core/GameEvents/OfferEvents.h"
#include "core/GameEvents/StoreEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "offers/PiggyBankManager.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "qsdkplugin/TestControl.h"
#include "store/IAPManager.h"
#include "tuning/detail/Documents.h"

#include "Services/Billing.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace StoreTest
{
namespace
{
using Services::Billing;
constexpr const char* BANK = "piggy_gems";

class PiggyBankManagerTest : public StoreSession
{
protected:
    void SetUp() override
    {
        StoreSession::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so it is asked for here
        // before any listener is added. TearDown runs all the same; m_Handles is then empty and
        // its loop does nothing.
        if (HasFatalFailure())
            return;
        // The reward map is copied out of the event, so a test can still compare it frames later.
        m_Handles.push_back(EventManager::AddListener<GameEvents::ShowRewardsEvent>(
            EventManager::EventDelegate<GameEvents::ShowRewardsEvent>(
                [this](const GameEvents::ShowRewardsEvent& e) { m_Toasts.push_back(e.m_RewardAmounts); })));
        m_Handles.push_back(EventManager::AddListener<GameEvents::StoreRefreshEvent>(
            EventManager::EventDelegate<GameEvents::StoreRefreshEvent>(
                [this](const GameEvents::StoreRefreshEvent&) { ++m_Refreshes; })));
        m_Handles.push_back(EventManager::AddListener<GameEvents::PiggyBankIncrementedEvent>(
            EventManager::EventDelegate<GameEvents::PiggyBankIncrementedEvent>(
                [this](const GameEvents::PiggyBankIncrementedEvent& e)
                {
                    // What the toaster reads while it handles the record.
                    m_Increments.push_back({e.m_increment, Amount(e.m_piggyId)});
                })));
    }
    void TearDown() override
    {
        // The listeners capture this fixture, so they go before the session is taken down and
        // before the fixture's members are destroyed.
        for (const EventManager::EventListenerHandle& handle : m_Handles)
            handle.Remove();
        StoreSession::TearDown();
    }

    static PiggyBankManager& Banks() { return PiggyBankManager::Instance(); }
    // Answers -1 when the bank has no valid state, which keeps a missing bank apart from an empty
    // one at 0.
    static std::int64_t Amount(const std::string& bankId)
    {
        const QSDK::JSONNode state = Banks().GetBankState(bankId);
        return state != nullptr && state.IsValid() ? state.Get("Amount").GetLong() : -1;
    }
    // Writes the amount straight into the team's state, past the growth rule and its limit at
    // "Max". "Earned" is set to the same number so that the two fields agree.
    void SetAmount(std::int64_t amount)
    {
        RunCommand("team['PiggyBanks']['piggy_gems'].update({'Amount': " + std::to_string(amount) +
                   ", 'Earned': " + std::to_string(amount) + "})");
    }
    // The value is pasted into the script as Python source, so a number goes in as it is and a
    // string would need its own quotes. The definition itself is changed, not the team's bank, and
    // a running bank is judged by the new value from then on.
    static void SetDefinition(const std::string& key, const std::string& python)
    {
        RunScript("from features import piggy_bank\npiggy_bank.BANKS['piggy_gems']['" + key + "'] = " + python);
    }
    // Both conditions are needed: no purchase in progress and no order left waiting at the store.
    // The three further frames run even after a timeout, so a check that nothing happened also
    // covers the moments after the store went idle.
    bool Settled()
    {
        const bool settled = PumpUntil([this] { return !Store()->IsPurchaseUnderWay() && Store()->WaitingCount() == 0; });
        Frames(3);
        return settled;
    }

    // One entry for each toast, from currency name to amount.
    std::vector<std::unordered_map<std::string, double>> m_Toasts;
    int m_Refreshes = 0;
    std::vector<std::pair<std::int64_t, std::int64_t>> m_Increments; // increment, amount read
    std::vector<EventManager::EventListenerHandle> m_Handles;
};

TEST_F(PiggyBankManagerTest, ANewGameStartsTheBundledBankEmptyAndNotYetPurchasable)
{
    ASSERT_TRUE(Banks().IsEnabled());
    EXPECT_EQ(Banks().GetActiveBanks(), std::vector<std::string>{BANK});
    EXPECT_EQ(Amount(BANK), 0);
    const QSDK::JSONNode tuning = Banks().GetBankTuning(BANK);
    ASSERT_TRUE(tuning != nullptr && tuning.IsValid());
    EXPECT_EQ(tuning.Get("Currency").GetString(), "Premium");
    EXPECT_EQ(tuning.Get("ProductID").GetString(), "piggy_bank_gems");
    EXPECT_FALSE(tuning.HasKey("AutoStart")) << "the backend's own keys are not the bank's tuning";
    EXPECT_FALSE(Banks().IsBankPurchasable(BANK));
    EXPECT_EQ(CountLog("HandlePiggyBankUnlocked bank_id=piggy_gems"), 1) << "the start was announced once";

    // The bank is already active from SetUp, so this second pass must leave the count of start
    // lines at 1.
    Banks().UpdateBanks();
    Frames(2);
    EXPECT_EQ(CountLog("HandlePiggyBankUnlocked bank_id=piggy_gems"), 1) << "an active bank is not started again";

    // The bank holds 0 and needs 150. The refusal is read from its effects: after two frames no
    // call has reached the store and no purchase is pending.
    Banks().PurchaseBank(BANK, "PiggyBankInfoScreen");
    Frames(2);
    EXPECT_TRUE(Calls("InitiatePurchase").empty()) << "a bank below its minimum is not bought";
    EXPECT_FALSE(Banks().IsPurchasePending());
}

TEST_F(PiggyBankManagerTest, PurchasableFromTheMinimumOn)
{
    struct Case
    {
        const char* name;
        int minimum;
        int amount;
        bool purchasable;
    };
    const Case cases[] = {
        {"minimum 0, empty", 0, 0, true},
        {"minimum below 0, empty", -5, 0, true},
        {"at the minimum", 150, 150, true},
        {"one below the minimum", 150, 149, false},
        {"above the minimum", 150, 400, true},
    };
    for (const Case& c : cases)
    {
        // Each row sets both the minimum and the amount, so no row depends on the one before it.
        // The limit itself counts as enough (150 of 150), and a minimum of 0 or below makes even
        // an empty bank purchasable.
        SetDefinition("MinPurchasable", std::to_string(c.minimum));
        SetAmount(c.amount);
        EXPECT_EQ(Banks().IsBankPurchasable(BANK), c.purchasable) << c.name;
    }
    // An unknown id gets a plain false.
    EXPECT_FALSE(Banks().IsBankPurchasable("no_such_bank"));
}

TEST_F(PiggyBankManagerTest, TheBankGrowsInTheStationCommandsAndTheRecordSeesTheAmountFromBefore)
{
    // A customer served at the first owned station, through the game's own transaction command.
    RunScript("import qsdk\n"
              "from features import maps\n"
              "@qsdk.function('PiggyTest_OwnedStation')\n"
              "def _owned():\n"
              "    team = qsdk.team()\n"
              "    stations = maps.ensure_map(team, maps.current_data_key(team)).get('Stations') or {}\n"
              "    return next((s for s, i in stations.items() if i), '')\n");
    // The script function returns the first station whose entry is not empty, or an empty string
    // if there is none, which the next assertion catches before the id is used in a command.
    const std::string station = TuningDetail::CallScript("PiggyTest_OwnedStation").GetString();
    ASSERT_FALSE(station.empty()) << "a new game owns a station";
    // Only the last argument varies, the number of customers; the other amounts stay 0, so any
    // growth comes from the customers served.
    const auto serve = [&](int count)
    {
        return TuningDetail::CallScript("CommandStationTransaction",
                                        {QSDK::Param(station), QSDK::Param(std::int64_t{0}),
                                         QSDK::Param(std::int64_t{0}), QSDK::Param(std::int64_t{0}),
                                         QSDK::Param(std::int64_t{count})});
    };
    // 0.02 a customer: 100 customers add 2, 49 more add nothing whole, the 50th adds one.
    serve(100);
    // The fraction is kept between commands: after 149 customers the sum is 2.98 and the amount
    // reads 2; one more customer makes it 3.00 and the amount 3.
    serve(49);
    EXPECT_EQ(Amount(BANK), 2);
    serve(1);
    EXPECT_EQ(Amount(BANK), 3);
    // Three commands leave two records, because the one that added nothing whole raised no event.
    // The second number is the amount before the addition, so a listener has to add the increment
    // itself: 0 + 2 = 2, then 2 + 1 = 3.
    EXPECT_EQ(m_Increments, (std::vector<std::pair<std::int64_t, std::int64_t>>{{2, 0}, {1, 2}}));

    // Near the top the amount stops at "Max"; a full bank still tells what it would have gained.
    SetAmount(599);
    // Drops the records made so far, so the comparison below holds the two large commands alone.
    m_Increments.clear();
    serve(500);
    EXPECT_EQ(Amount(BANK), 600);
    serve(500);
    EXPECT_EQ(Amount(BANK), 600);
    // 500 customers at 0.02 make 10. From 599 only 1 fits below 600, yet the record carries the
    // full 10, and so does the one from the bank already at 600. A listener can't take the
    // increment as the gain.
    EXPECT_EQ(m_Increments, (std::vector<std::pair<std::int64_t, std::int64_t>>{{10, 599}, {10, 600}}));
}

TEST_F(PiggyBankManagerTest, APurchaseToastsOnceWhatTheBankHeldAndASecondWhilePendingIsRefused)
{
    SetAmount(240);
    const double gems = Balance("Premium");
    // The answer is queued before the purchase starts, so the store holds the order open until
    // CompleteDeferred. That gap is what lets the test change the bank in the middle of a
    // purchase.
    Billing::QueueAnswer({Billing::Answer::Defer});
    Banks().PurchaseBank(BANK, "PiggyBankInfoScreen");
    Frames(2);
    ASSERT_TRUE(Banks().IsPurchasePending());
    EXPECT_EQ(Banks().CurrentPurchaseData().context, "PiggyBankInfoScreen");
    EXPECT_EQ(Banks().CurrentPurchaseData().bankId, BANK);

    // The bank grows while the store waits; a second press is refused and keeps the first record.
    SetAmount(300);
    Banks().PurchaseBank(BANK, "PiggyBankPopup");
    Frames(2);
    EXPECT_EQ(CountLog("is refused while the purchase of bank piggy_gems is pending"), 1);
    // The refused press did not get as far as the store: the one call is the first purchase's.
    EXPECT_EQ(Calls("InitiatePurchase").size(), 1u);
    EXPECT_EQ(Banks().CurrentPurchaseData().context, "PiggyBankInfoScreen");

    Billing::CompleteDeferred();
    ASSERT_TRUE(Settled());
    ASSERT_EQ(m_Toasts.size(), 1u) << "exactly one toast";
    // The toast and the grant use different moments. The manager keeps the 240 from the start of
    // the purchase for the toast, while the backend pays the 300 it finds at the grant.
    EXPECT_EQ(m_Toasts[0], (std::unordered_map<std::string, double>{{"Premium", 240.0}}))
        << "the amount held when the purchase started";
    EXPECT_EQ(m_Refreshes, 1);
    EXPECT_FALSE(Banks().IsPurchasePending());
    // The backend granted what the bank held at its grant and started the bank again.
    EXPECT_DOUBLE_EQ(Balance("Premium"), gems + 300);
    EXPECT_EQ(Amount(BANK), 0);
    // The emptied bank is below its minimum of 150 again.
    EXPECT_FALSE(Banks().IsBankPurchasable(BANK));
}

TEST_F(PiggyBankManagerTest, AFailedPurchaseChangesAndRefreshesNothing)
{
    // 200 is above the minimum of 150, so the purchase really starts and it is the store's cancel
    // that ends it.
    SetAmount(200);
    const double gems = Balance("Premium");
    Billing::QueueAnswer({Billing::Answer::Cancel});
    Banks().PurchaseBank(BANK, "PiggyBankPopup");
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(m_Toasts.empty());
    EXPECT_EQ(m_Refreshes, 0);
    EXPECT_EQ(Amount(BANK), 200);
    EXPECT_DOUBLE_EQ(Balance("Premium"), gems);
    EXPECT_FALSE(Banks().IsPurchasePending()) << "a later purchase may start";
}

TEST_F(PiggyBankManagerTest, BanksThatCannotBeBoughtAreIgnored)
{
    // A bank the backend defines but has not started: its tuning answers, it is not active.
    RunScript("from features import piggy_bank\n"
              "piggy_bank.BANKS['piggy_later'] = dict(piggy_bank.BANKS['piggy_gems'], AutoStart=False,"
              " MinPurchasable=0)\n");
    // Proves that the backend knows the new bank. With a minimum of 0 its amount can't be the
    // obstacle either, so the refusal that follows comes from the bank not being active.
    ASSERT_TRUE(Banks().GetBankTuning("piggy_later").HasKey("Max"));
    Banks().PurchaseBank("piggy_later", "PiggyBankPopup");
    // A bank without a product.
    SetAmount(500);
    RunScript("from features import piggy_bank\ndel piggy_bank.BANKS['piggy_gems']['ProductID']\n");
    Banks().PurchaseBank(BANK, "PiggyBankPopup");
    Frames(3);
    EXPECT_TRUE(Calls("InitiatePurchase").empty());
    EXPECT_FALSE(Banks().IsPurchasePending());
    EXPECT_EQ(CountLog("bank piggy_gems names no catalog product"), 1);
    EXPECT_EQ(Amount(BANK), 500);
}

TEST_F(PiggyBankManagerTest, TheBackendRefusesABankThatIsNotPurchasableAtItsGrant)
{
    // The backend checks the bank again when the order is granted: a bank reset in between is refused.
    SetAmount(200);
    Billing::QueueAnswer({Billing::Answer::Defer});
    Banks().PurchaseBank(BANK, "PiggyBankPopup");
    Frames(2);
    // The purchase started with 200, which was enough; at the grant the bank holds 10, below 150.
    SetAmount(10);
    // Read after the reset and before the order completes, so any payment by the grant would show
    // as a difference.
    const double gems = Balance("Premium");
    Billing::CompleteDeferred();
    ASSERT_TRUE(Settled());
    // The toast depends on the grant, not on the store's answer alone: the order completes, but
    // nothing was paid out, so nothing is shown.
    EXPECT_TRUE(m_Toasts.empty());
    EXPECT_DOUBLE_EQ(Balance("Premium"), gems);
    EXPECT_EQ(Amount(BANK), 10);
}

TEST_F(PiggyBankManagerTest, TheDeveloperOperationsClaimAndResetThroughTheScript)
{
    // The backend runs developer commands only while they are switched on, as a developer run does.
    QSDKTest_SetDebugCommandsEnabled(1);
    SetAmount(320);
    const double gems = Balance("Premium");
    const std::string info = Banks().DebugBankInfoText(BANK);
    EXPECT_NE(info.find("ID: piggy_gems\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Reward: [320 / 600] Premium\n"), std::string::npos) << info;
    // Levels 3 between 150 and 600: a step of 150, 320 is level 2, whose reward is 300.
    EXPECT_NE(info.find("Current Level: 2, Reward: 300\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Claim?"), std::string::npos);
    Banks().DebugClaimBank(BANK);
    // The claim pays the whole 320 in the bank, not the 300 that the level text names.
    EXPECT_DOUBLE_EQ(Balance("Premium"), gems + 320);
    EXPECT_EQ(Amount(BANK), 0);

    // After the reset no bank is active until UpdateBanks runs, which starts the bundled one
    // again. That makes the second start line in the log; the claim above emptied the bank without
    // adding one.
    Banks().DebugResetBanks();
    EXPECT_TRUE(Banks().GetActiveBanks().empty());
    Banks().UpdateBanks();
    EXPECT_EQ(Banks().GetActiveBanks(), std::vector<std::string>{BANK}) << "the bundled bank starts again";
    EXPECT_EQ(CountLog("HandlePiggyBankUnlocked bank_id=piggy_gems"), 2);
}

TEST_F(PiggyBankManagerTest, LevelsStepBetweenMinAndMax)
{
    struct Case
    {
        const char* name;
        const char* tuning;
        std::int64_t amount;
        std::int64_t level;
        std::int64_t reward;
    };
    // The second row: the step is (600 - 150) / 3 = 150, and 320 lies one whole step above 150, so
    // level 2 with reward 150 + 150 = 300. At 600 three whole steps are passed, which gives level
    // 4, one more than "Levels", and the reward equals "Max". Equal "Min" and "Max" make a step of
    // 0, which must yield level 1 without a division.
    const Case cases[] = {
        {"no Levels is one level", R"({"Min": 100, "Max": 500})", 300, 1, 100},
        {"three levels, second", R"({"Min": 150, "Max": 600, "Levels": 3})", 320, 2, 300},
        {"three levels, at the top", R"({"Min": 150, "Max": 600, "Levels": 3})", 600, 4, 600},
        {"a step of 0", R"({"Min": 100, "Max": 100, "Levels": 4})", 100, 1, 100},
    };
    for (const Case& c : cases)
    {
        const QSDK::JSONNode tuning = QSDK::JSONNode::ParseJSON(c.tuning);
        // Both functions are static and work on the tuning passed in, so the rows need no running
        // bank. The reward is asked for the level just computed, not for the expected one.
        const std::int64_t level = PiggyBankManager::BankLevel(tuning, c.amount);
        EXPECT_EQ(level, c.level) << c.name;
        EXPECT_EQ(PiggyBankManager::BankLevelReward(tuning, level), c.reward) << c.name;
    }
}
} // namespace
} // namespace StoreTest
