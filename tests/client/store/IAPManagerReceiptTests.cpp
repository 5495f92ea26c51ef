// The game's half of the receipt checks: whatever the store delivers and however the backend answers,
// the player is granted an order at most once, and the store's hold on a purchase ends only once the
// backend has decided for good (a grant, "AlreadyGranted" or a definitive refusal). A failed post, the
// network down, no answer or an answer without grants leave the purchase open; the next start delivers
// it again and the backend grants it then, once. Each case asserts the premium balance, the backend's
// ledger and whether the game confirmed the purchase.

#include "support/StoreSession.h"

#include "qsdk/Plugin.h"
#include "store/Catalog.h"
#include "store/IAPManager.h"

#include "qsdkplugin/TestControl.h"

#include "Services/Billing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace StoreTest
{
namespace
{
using Services::Billing;
using Outcome = IAPManager::OutcomeKind;

constexpr double kGemsAmount = 80.0;

struct ReceiptCase
{
    const char* Name;
    // Before the purchase (the store's answer, the network, the backend's answer).
    std::function<void(StoreSession&)> Before;
    // The purchase itself; empty: buy "gems_small".
    std::function<void(StoreSession&)> Buy;
    Outcome Ended;
    std::string Reason;
    // Whether the game ended the store's hold on the last order.
    bool Confirmed;
    // The premium granted by the end of the run.
    double Granted;
    bool LedgerGranted;
    bool LedgerVoided;
    // What a restart (the network back, the backend's own rules) then does: the premium granted in all.
    std::optional<double> AfterRestart;
};

void BuyGems(StoreSession&)
{
    Catalog::Purchase(ProductID("gems_small"), nullptr);
}

std::string s_OtherTeam;

void OnOtherTeamCreated(std::int32_t isSuccess, const char*, const char* teamId)
{
    s_OtherTeam = isSuccess != 0 && teamId != nullptr ? teamId : "failed";
}

void OnOtherTeamRequest(std::int32_t, const char*) {}

// The order is granted to this device's team; then the SDK plays another team (a second account on
// the device), to which the store delivers the same order again.
void GrantThenPlayAnotherTeam(StoreSession& s)
{
    BuyGems(s);
    ASSERT_TRUE(s.PumpUntil([] { return IAPManager::Instance()->LastOutcome().Kind == Outcome::Granted; }));
    s_OtherTeam.clear();
    QSDK::Plugin::CreateTeam(&OnOtherTeamCreated, &OnOtherTeamRequest);
    ASSERT_TRUE(s.PumpUntil([] { return !s_OtherTeam.empty(); }));
    ASSERT_NE(s_OtherTeam, "failed");
    QSDK::Plugin::SetTeamId(s_OtherTeam);
    QSDK::Plugin::CallQSDKFunction("RetrieveTeamDocs", s_OtherTeam);
    s.Frames(10);
    Billing::QueueAnswer({Billing::Answer::Replay});
}

// Answers the next submission with this (one frame later, as the backend does) instead of the backend's
// rules; an empty answer never answers.
std::function<void(StoreSession&)> BackendAnswers(const std::string& success, const std::string& answer)
{
    return [success, answer](StoreSession& session)
    {
        session.RunScript(std::string("@qsdk.function\ndef SubmitStorePurchase(iap_manager, receipt):\n") +
                          (answer.empty() ? "    return True\n"
                                          : "    qsdk.call_later(lambda: qsdk.host.call_method(iap_manager, "
                                            "'OnCallComplete', " +
                                                success + ", " + answer + ", ''))\n    return True\n"));
    };
}

const ReceiptCase kCases[] = {
    {"Valid", nullptr, nullptr, Outcome::Granted, "", true, kGemsAmount, true, false, std::nullopt},
    {"ReplayedToTheSameTeam",
     [](StoreSession& s)
     {
         BuyGems(s);
         ASSERT_TRUE(
             s.PumpUntil([] { return IAPManager::Instance()->LastOutcome().Kind == Outcome::Granted; }));
         Billing::QueueAnswer({Billing::Answer::Replay});
     },
     nullptr, Outcome::AlreadyGranted, "", true, kGemsAmount, true, false, std::nullopt},
    // The other team's premium is read: it gains nothing (the order stays with the first team).
    {"ReplayedToAnotherTeam", GrantThenPlayAnotherTeam, nullptr, Outcome::Refused, "OtherTeam", true, 0.0,
     true, false, std::nullopt},
    {"ForgedSignature", [](StoreSession&) { Billing::QueueAnswer({Billing::Answer::BadSignature}); }, nullptr,
     Outcome::Refused, "BadSignature", true, 0.0, false, false, std::nullopt},
    {"DamagedRecord", [](StoreSession&) { Billing::QueueAnswer({Billing::Answer::TruncatedReceipt}); },
     nullptr, Outcome::Refused, "DamagedReceipt", true, 0.0, false, false, std::nullopt},
    {"ProductTheCatalogLacks", nullptr,
     [](StoreSession&) { Billing::DeliverPurchase("com.marquee.client.gems_unheard_of"); }, Outcome::Refused,
     "UnknownProduct", true, 0.0, false, false, std::nullopt},
    {"InactiveProduct", nullptr,
     [](StoreSession&) { Billing::DeliverPurchase("com.marquee.client.gems_legacy"); }, Outcome::Refused,
     "InactiveProduct", true, 0.0, false, false, std::nullopt},
    {"ProductNotSoldForRealMoneyAlone", nullptr,
     [](StoreSession&) { Billing::DeliverPurchase("com.marquee.client.gems_founder_pack"); },
     Outcome::Refused, "NotRealMoney", true, 0.0, false, false, std::nullopt},
    {"RefundedBeforeTheSubmission", nullptr,
     [](StoreSession& s)
     {
         BuyGems(s);
         Billing::Refund(StoreSession::LastOrder());
     },
     Outcome::Refused, "Voided", true, 0.0, false, true, std::nullopt},
    {"RefundedAfterTheGrantThenReplayed",
     [](StoreSession& s)
     {
         BuyGems(s);
         ASSERT_TRUE(
             s.PumpUntil([] { return IAPManager::Instance()->LastOutcome().Kind == Outcome::Granted; }));
         Billing::Refund(StoreSession::LastOrder());
         Billing::QueueAnswer({Billing::Answer::Replay});
     },
     nullptr, Outcome::Refused, "Voided", true, kGemsAmount, true, true, std::nullopt},
    {"NetworkDownDuringTheSubmission", [](StoreSession&) { QSDKTest_SetNetworkDown(1); }, nullptr,
     Outcome::Failed, "Unknown", false, 0.0, false, false, kGemsAmount},
    {"AFailedPost", [](StoreSession&) { QSDKTest_FailNextRequest("QueueFull"); }, nullptr, Outcome::Failed,
     "Unknown", false, 0.0, false, false, kGemsAmount},
    {"ASuccessWithoutGrants", BackendAnswers("1", "{'Receipts': [{'Status': 'Granted'}]}"), nullptr,
     Outcome::Failed, "Unknown", false, 0.0, false, false, kGemsAmount},
    {"NoAnswer", BackendAnswers("1", ""), nullptr, Outcome::Failed, "Unknown", false, 0.0, false, false,
     kGemsAmount},
};

void PrintTo(const ReceiptCase& c, std::ostream* os)
{
    *os << c.Name;
}

class IAPManagerReceiptTest : public StoreSession, public ::testing::WithParamInterface<ReceiptCase>
{
};

TEST_P(IAPManagerReceiptTest, EachOrderIsGrantedAtMostOnceAndConfirmedOnlyOnceTheBackendHasDecided)
{
    const ReceiptCase& c = GetParam();
    const double before = Balance("Premium");
    if (c.Before)
        c.Before(*this);
    ASSERT_FALSE(HasFatalFailure());
    const std::size_t confirmedBefore = Calls("ConfirmPendingPurchase").size();
    const std::uint64_t serial = Store()->LastOutcome().Serial;
    (c.Buy ? c.Buy : BuyGems)(*this);
    const int frames = static_cast<int>(IAPManager::SUBMISSION_TIMEOUT * 60) + 240;
    ASSERT_TRUE(PumpUntil(
        [&] { return Store()->LastOutcome().Serial > serial && !Store()->IsPurchaseUnderWay(); }, frames));
    Frames(2);
    const std::string order = LastOrder();
    EXPECT_EQ(Store()->LastOutcome().Kind, c.Ended);
    EXPECT_EQ(Store()->LastOutcome().Reason, c.Reason);
    const std::vector<std::string> confirmed = Calls("ConfirmPendingPurchase");
    EXPECT_EQ(confirmed.size() > confirmedBefore && confirmed.back() == order, c.Confirmed);
    const std::vector<Billing::PurchaseRecord> pending = Billing::Pending();
    EXPECT_EQ(std::none_of(pending.begin(), pending.end(),
                           [&order](const Billing::PurchaseRecord& record)
                           { return record.OrderId == order; }),
              c.Confirmed)
        << "an open purchase stays with the store";
    EXPECT_DOUBLE_EQ(Balance("Premium") - before, c.Granted);
    const std::string ledger = Ledger(order);
    EXPECT_EQ(ledger.find(Session().Manager().TeamID()) != std::string::npos, c.LedgerGranted) << ledger;
    EXPECT_EQ(ledger.find("\"Voided\": true") != std::string::npos, c.LedgerVoided) << ledger;

    if (!c.AfterRestart)
        return;
    QSDKTest_SetNetworkDown(0);
    ASSERT_TRUE(Restart());
    ASSERT_TRUE(PumpUntil(
        [this] {
            return !Store()->IsPurchaseUnderWay() && Store()->WaitingCount() == 0 &&
                   Billing::Pending().empty();
        }));
    Frames(2);
    EXPECT_DOUBLE_EQ(Balance("Premium") - before, *c.AfterRestart) << "granted at the next start";
    EXPECT_NE(Ledger(order).find(Session().Manager().TeamID()), std::string::npos);
    ASSERT_TRUE(Restart());
    Frames(120);
    EXPECT_DOUBLE_EQ(Balance("Premium") - before, *c.AfterRestart) << "and never again";
}

// A process killed while the backend stores the grant: the grant's transaction is undone with the
// process, the store still holds the purchase, and the next start grants it, once.
class IAPManagerReceiptDeathTest : public StoreSession
{
};

TEST_F(IAPManagerReceiptDeathTest, AKillDuringTheGrantsCommitGrantsTheOrderOnceAtTheNextStart)
{
    const double before = Balance("Premium");
    EXPECT_EXIT(
        {
            BuyGems(*this);
            // The submission goes with the post; the backend grants a frame later.
            PumpUntil([] { return StoreSession::Posts("IAPManager") == 1; });
            QSDKTest_KillDuringNextCommit(42);
            Frames(600);
            std::exit(0);
        },
        ::testing::ExitedWithCode(42), "");
    ASSERT_TRUE(Restart());
    ASSERT_TRUE(PumpUntil(
        [this] {
            return !Store()->IsPurchaseUnderWay() && Store()->WaitingCount() == 0 &&
                   Billing::Pending().empty();
        }));
    Frames(2);
    const std::vector<Billing::PurchaseRecord> orders = Billing::Orders();
    ASSERT_EQ(orders.size(), 1u) << "the store kept the order of the killed run";
    EXPECT_DOUBLE_EQ(Balance("Premium") - before, kGemsAmount);
    EXPECT_NE(Ledger(orders.back().OrderId).find(Session().Manager().TeamID()), std::string::npos);
    ASSERT_TRUE(Restart());
    Frames(120);
    EXPECT_DOUBLE_EQ(Balance("Premium") - before, kGemsAmount) << "and never again";
}

INSTANTIATE_TEST_SUITE_P(Receipts, IAPManagerReceiptTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ReceiptCase>& param)
                         { return std::string(param.param.Name); });
} // namespace
} // namespace StoreTest
