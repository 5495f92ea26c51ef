// The billing stand-in on its own: the store's initialisation, its answers to a purchase, the signed
// receipts, the purchases it keeps in the data folder until they are confirmed, refunds with their
// signed notice, and the calls it reads back.
#include "Services/Billing.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace
{
namespace fs = std::filesystem;
using Services::Billing;
using Json = nlohmann::json;

// Two products are needed because an unconfirmed purchase blocks another of the same product;
// tests that want two orders open at once buy one of each.
const std::string Gems = "com.marquee.client.gems_small";
const std::string Pack = "com.marquee.client.gems_medium";

// Works out the signature with OpenSSL directly, as the Base64 text of an HMAC-SHA256, so the
// store's signatures are compared with a result the store had no part in.
std::string Base64Hmac(const std::string& key, const std::string& text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest, &length);
    // EVP_EncodeBlock also writes a closing NUL, hence the extra byte, but leaves it out of the
    // length it returns. For the 32 byte digest the buffer is 4 * 11 + 1 = 45 bytes, and the
    // resize cuts it to 44 characters.
    std::string out(4 * ((length + 2) / 3) + 1, '\0');
    out.resize(static_cast<size_t>(
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), digest, static_cast<int>(length))));
    return out;
}

// The game's listener, as far as these tests need it: it records every callback.
class Recorder : public Billing::Listener
{
public:
    void OnInitializeFailed(Billing::InitializationFailureReason reason) override
    {
        events.push_back(std::string("InitializeFailed ") + Billing::ToString(reason));
    }
    // Keeps a copy of the record and returns whatever the test has put in the answer field, so a
    // test decides here whether the purchase stays open or is finished at once.
    Billing::PurchaseProcessingResult ProcessPurchase(const Billing::PurchaseRecord& record) override
    {
        events.push_back("Process " + record.ProductId);
        records.push_back(record);
        return answer;
    }
    void OnPurchaseFailed(const Billing::ProductDefinition& product,
                          Billing::PurchaseFailureReason reason) override
    {
        events.push_back("Failed " + product.Id + " " + Billing::ToString(reason));
    }
    void OnInitialized(Billing::StoreController& store, Billing::ExtensionProvider& provider) override
    {
        events.push_back("Initialized");
        controller = &store;
        extensions = &provider;
    }

    // Pending is the default, so a purchase stays open until the test passes its record to
    // ConfirmPendingPurchase.
    Billing::PurchaseProcessingResult answer = Billing::PurchaseProcessingResult::Pending;
    std::vector<std::string> events;
    std::vector<Billing::PurchaseRecord> records;
    // Both pointers stay null until OnInitialized and are not owned. Tests use them right after
    // Initialize, which works because the callback arrives before that call returns.
    Billing::StoreController* controller = nullptr;
    Billing::ExtensionProvider* extensions = nullptr;
};

class BillingTest : public ::testing::Test
{
protected:
    // mkdtemp writes the chosen name over the six X characters, so the pattern must be a writable
    // string, and the result is read back from it. If it fails, the assertion leaves SetUp before
    // a store is started.
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "billing-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_Dir = pattern;
        StartStore();
    }
    // The store's state is static and would reach into the next test, so it is reset before its
    // folder goes. The error_code overload keeps a failed removal from throwing.
    void TearDown() override
    {
        Billing::Reset();
        std::error_code error;
        fs::remove_all(m_Dir, error);
    }
    // The store as a new process finds it, on the same data folder.
    void StartStore()
    {
        // Reset drops what is in memory but leaves the file in the data folder, which is what
        // makes this a restart. When StartStore returns the file has been read: a damaged one has
        // already been logged and moved aside, before any Initialize.
        Billing::Reset();
        // The two callbacks capture the fixture, so signed notices and log lines end up in its
        // vectors.
        Billing::SetDevice({m_Dir.string(), "com.marquee.client",
                            [this](const std::string& partner, const std::string& notice)
                            { notices.emplace_back(partner, notice); },
                            [this](const std::string& line) { logs.push_back(line); }});
    }
    // The products are offered in the order of the ids, and Products() lists them in that order.
    void Initialize(Recorder& listener, std::vector<std::string> ids = {Gems, Pack})
    {
        std::vector<Billing::ProductDefinition> products;
        for (const std::string& id : ids)
            products.push_back({id, Billing::ProductType::Consumable});
        Billing::Initialize(products, &listener);
    }

    fs::path m_Dir;
    std::vector<std::pair<std::string, std::string>> notices;
    std::vector<std::string> logs;
};

TEST_F(BillingTest, TheStoreStartsWithTheProductsOfferedAndTheirPricesOrFailsAsScripted)
{
    Recorder game;
    // The price is set for Pack only, so the check on Gems below shows the price a product has
    // when none is set.
    Billing::SetPrice(Pack, "$4.99");
    Initialize(game);
    ASSERT_EQ(game.events, std::vector<std::string>{"Initialized"});
    ASSERT_NE(game.controller, nullptr);
    const std::vector<Billing::Product> products = game.controller->Products();
    ASSERT_EQ(products.size(), 2u);
    EXPECT_EQ(products[0].Definition.Id, Gems);
    EXPECT_EQ(products[0].LocalizedPriceString, "$0.99");
    EXPECT_EQ(products[1].LocalizedPriceString, "$4.99");
    EXPECT_FALSE(game.controller->WithId("com.marquee.client.not_offered").has_value());
    EXPECT_TRUE(Billing::IsInitialized());

    Recorder failed;
    // The scripted failure makes Initialize report the reason to its listener and leaves the store
    // uninitialised, although an earlier Initialize had succeeded.
    Billing::ScriptInitializationFailure(Billing::InitializationFailureReason::AppNotKnown);
    Initialize(failed);
    EXPECT_EQ(failed.events, std::vector<std::string>{"InitializeFailed AppNotKnown"});
    EXPECT_FALSE(Billing::IsInitialized());
    EXPECT_TRUE(game.events.size() == 1) << "the earlier listener gets nothing more";
    // The controller came from the first listener's start, but it acts on the one shared store.
    // The failure therefore goes to the listener passed to Initialize last, not to the one that
    // first received the controller.
    game.controller->InitiatePurchase(Gems);
    EXPECT_EQ(failed.events.back(), "Failed " + Gems + " PurchasingUnavailable");

    Recorder empty;
    // The script is cleared first, so the failure that follows is due to the empty product list
    // alone.
    Billing::ScriptInitializationFailure(std::nullopt);
    Initialize(empty, {});
    EXPECT_EQ(empty.events, std::vector<std::string>{"InitializeFailed NoProductsAvailable"});
}

TEST_F(BillingTest, AnApprovedPurchaseCarriesAReceiptTheStoreSignedForThisApp)
{
    Recorder game;
    Initialize(game);
    game.controller->InitiatePurchase(Gems);
    ASSERT_EQ(game.records.size(), 1u);
    const Billing::PurchaseRecord record = game.records[0]; // a copy: later purchases grow the vector
    EXPECT_EQ(record.ProductId, Gems);
    EXPECT_EQ(record.OrderId.rfind("GPA.", 0), 0u);
    EXPECT_FALSE(record.Token.empty());
    const Json receipt = Json::parse(record.Receipt);
    EXPECT_EQ(receipt["Store"], "GooglePlay");
    EXPECT_EQ(receipt["TransactionID"], record.OrderId);
    EXPECT_EQ(receipt["ProductID"], Gems);
    // The payload is JSON kept as text inside the receipt. The signature covers exactly that text,
    // so it is hashed before parsing; writing the parsed object out again could change spacing or
    // key order and give another digest.
    const std::string payloadText = receipt["Payload"];
    EXPECT_EQ(receipt["Signature"], Base64Hmac(MARQUEE_STORE_KEY, payloadText));
    const Json payload = Json::parse(payloadText);
    EXPECT_EQ(payload["orderId"], record.OrderId);
    EXPECT_EQ(payload["packageName"], "com.marquee.client");
    EXPECT_EQ(payload["productId"], Gems);
    EXPECT_EQ(payload["purchaseTime"], record.PurchaseTime);
    EXPECT_EQ(payload["purchaseToken"], record.Token);

    EXPECT_EQ(Billing::Pending().size(), 1u) << "answered Pending: open until confirmed";
    // The first order for Gems is still open, so this attempt fails without reaching
    // ProcessPurchase. Confirming the record frees the product, and the next purchase gets a new
    // order id and token.
    game.controller->InitiatePurchase(Gems);
    EXPECT_EQ(game.events.back(), "Failed " + Gems + " ExistingPurchasePending");
    game.controller->ConfirmPendingPurchase(record);
    EXPECT_TRUE(Billing::Pending().empty());
    game.controller->InitiatePurchase(Gems);
    ASSERT_EQ(game.records.size(), 2u);
    EXPECT_NE(game.records[1].OrderId, record.OrderId);
    EXPECT_NE(game.records[1].Token, record.Token);

    game.answer = Billing::PurchaseProcessingResult::Complete;
    game.controller->InitiatePurchase(Pack);
    // The one open order is the second purchase of Gems, made above and not confirmed. Had the
    // Pack purchase stayed open too, the count would be 2.
    EXPECT_EQ(Billing::Pending().size(), 1u) << "a purchase answered Complete is confirmed at once";
}

TEST_F(BillingTest, EachScriptedAnswerEndsThePurchaseItsWay)
{
    // One row for each way a purchase can end. An event starting with Failed is followed by the
    // reason, Process means a record was delivered, and an empty event means that no callback came
    // after the initialisation. The empty braces of the first row are a default answer, which
    // approves.
    const struct
    {
        const char* name;
        Billing::ScriptedAnswer answer;
        const char* event;   // the game's last callback
        const char* receipt; // "signed", "not JSON", "forged" or "" (no record)
    } cases[] = {
        {"approve", {}, "Process", "signed"},
        {"cancel", {Billing::Answer::Cancel}, "Failed UserCancelled", ""},
        {"declined, unavailable",
         {Billing::Answer::Decline, Billing::PurchaseFailureReason::PurchasingUnavailable},
         "Failed PurchasingUnavailable",
         ""},
        {"declined, pending",
         {Billing::Answer::Decline, Billing::PurchaseFailureReason::ExistingPurchasePending},
         "Failed ExistingPurchasePending",
         ""},
        {"declined, product",
         {Billing::Answer::Decline, Billing::PurchaseFailureReason::ProductUnavailable},
         "Failed ProductUnavailable",
         ""},
        {"declined, signature",
         {Billing::Answer::Decline, Billing::PurchaseFailureReason::SignatureInvalid},
         "Failed SignatureInvalid",
         ""},
        {"declined, user",
         {Billing::Answer::Decline, Billing::PurchaseFailureReason::UserCancelled},
         "Failed UserCancelled",
         ""},
        {"declined, payment",
         {Billing::Answer::Decline, Billing::PurchaseFailureReason::PaymentDeclined},
         "Failed PaymentDeclined",
         ""},
        {"declined, duplicate",
         {Billing::Answer::Decline, Billing::PurchaseFailureReason::DuplicateTransaction},
         "Failed DuplicateTransaction",
         ""},
        {"declined, unknown",
         {Billing::Answer::Decline, Billing::PurchaseFailureReason::Unknown},
         "Failed Unknown",
         ""},
        {"truncated", {Billing::Answer::TruncatedReceipt}, "Process", "not JSON"},
        {"badly signed", {Billing::Answer::BadSignature}, "Process", "forged"},
        {"deferred", {Billing::Answer::Defer}, "", ""},
    };
    for (const auto& c : cases)
    {
        // The file has to go before StartStore reads it. Otherwise the Gems purchase left open by
        // the approve row would be delivered again in the next one and would also block its
        // purchase.
        fs::remove(m_Dir / "billing_store.json");
        StartStore();
        Recorder game;
        Initialize(game);
        Billing::QueueAnswer(c.answer);
        game.controller->InitiatePurchase(Gems);
        // The first event is Initialized, so only a second one belongs to the purchase. A deferred
        // purchase leaves just the first and gives an empty string here.
        const std::string last = game.events.size() > 1 ? game.events.back() : "";
        // Puts the product id into the row's event. "Failed UserCancelled" is cut after its first
        // six characters and becomes "Failed", the id, then " UserCancelled"; "Process" simply
        // gets the id added at its end.
        const std::string expected = *c.event == '\0' ? ""
                                     : std::string(c.event).rfind("Failed", 0) == 0
                                         ? "Failed " + Gems + std::string(c.event).substr(6)
                                         : std::string(c.event) + " " + Gems;
        EXPECT_EQ(last, expected) << c.name;
        const std::string kind = c.receipt;
        ASSERT_EQ(game.records.size(), kind.empty() ? 0u : 1u) << c.name;
        if (kind.empty())
            continue;
        // With the last argument false, parse returns a discarded value for a truncated receipt
        // instead of throwing, so both outcomes can be checked below.
        const Json receipt = Json::parse(game.records[0].Receipt, nullptr, false);
        EXPECT_EQ(receipt.is_discarded(), kind == "not JSON") << c.name;
        if (!receipt.is_discarded())
        {
            // A forged receipt is well-formed JSON and differs only in its signature, so the
            // comparison must be true for the signed kind and false for the forged one.
            EXPECT_EQ(receipt["Signature"] == Base64Hmac(MARQUEE_STORE_KEY, receipt["Payload"]),
                      kind == "signed")
                << c.name;
        }
    }
    // A product the store was not offered fails before any answer is taken.
    Recorder game;
    Initialize(game, {Gems});
    game.controller->InitiatePurchase(Pack);
    EXPECT_EQ(game.events.back(), "Failed " + Pack + " ProductUnavailable");
}

TEST_F(BillingTest, AReplayDeliversAnEarlierOrdersRecordAgain)
{
    Recorder game;
    Initialize(game);
    game.controller->InitiatePurchase(Gems);
    game.controller->ConfirmPendingPurchase(game.records[0]);
    // The purchase asks for Pack, but the replay answer delivers the earlier Gems record with the
    // same order id and receipt. A listener thus sees a record for a product it did not just ask
    // for.
    Billing::QueueAnswer({Billing::Answer::Replay});
    game.controller->InitiatePurchase(Pack);
    ASSERT_EQ(game.records.size(), 2u);
    EXPECT_EQ(game.records[1].OrderId, game.records[0].OrderId);
    EXPECT_EQ(game.records[1].Receipt, game.records[0].Receipt);
    EXPECT_EQ(Billing::Orders().size(), 1u) << "a replay makes no new order";
    // Replay also works by order id, without a purchase. The known id delivers a third record,
    // after the original and the replayed one; the unknown id returns false and delivers nothing,
    // so the count stays at 3.
    EXPECT_TRUE(Billing::Replay(game.records[0].OrderId));
    EXPECT_FALSE(Billing::Replay("GPA.unknown"));
    EXPECT_EQ(game.records.size(), 3u);
}

TEST_F(BillingTest, PurchasesNotConfirmedAreDeliveredAgainAtTheNextStartAndOnlyThose)
{
    // Only the order id is carried out of the block. The first listener is gone before the
    // restart, as it would be when a process ends.
    std::string open;
    {
        Recorder game;
        Initialize(game);
        game.controller->InitiatePurchase(Gems);
        game.controller->InitiatePurchase(Pack);
        // Index 1 is the Pack purchase, so Gems is the one left open for the next start.
        game.controller->ConfirmPendingPurchase(game.records[1]);
        open = game.records[0].OrderId;
    }
    StartStore();
    Recorder next;
    Initialize(next);
    ASSERT_EQ(next.records.size(), 1u);
    EXPECT_EQ(next.records[0].OrderId, open);
    // The order matters to a listener: Initialized comes first, so it already holds the controller
    // when the old purchase arrives and can confirm it.
    EXPECT_EQ(next.events, (std::vector<std::string>{"Initialized", "Process " + Gems}));
    next.controller->ConfirmPendingPurchase(next.records[0]);
    StartStore();
    Recorder third;
    Initialize(third);
    EXPECT_TRUE(third.records.empty());
    third.controller->InitiatePurchase(Gems);
    // The id differs from one given out two starts earlier, although that order was confirmed and
    // is no longer open.
    EXPECT_NE(third.records.at(0).OrderId, open) << "order ids are never repeated";
}

TEST_F(BillingTest, ADeferredPurchaseCompletesOnCommandOrAtTheNextStart)
{
    Recorder game;
    Initialize(game);
    // One ScriptAnswer covers both purchases that follow.
    Billing::ScriptAnswer({Billing::Answer::Defer});
    game.controller->InitiatePurchase(Gems);
    game.controller->InitiatePurchase(Pack);
    EXPECT_TRUE(game.records.empty());
    ASSERT_EQ(Billing::Deferred().size(), 2u);
    // Deferred() holds order ids in the order of purchase, so index 0 is Gems. Completing it
    // delivers its record through ProcessPurchase like an ordinary purchase, and Pack stays
    // deferred.
    Billing::CompleteDeferred(Billing::Deferred()[0]);
    ASSERT_EQ(game.records.size(), 1u);
    EXPECT_EQ(game.records[0].ProductId, Gems);

    StartStore();
    Recorder next;
    Initialize(next);
    // The completed one still open, then the deferred one completing at the start.
    ASSERT_EQ(next.records.size(), 2u);
    EXPECT_EQ(next.records[0].ProductId, Gems);
    EXPECT_EQ(next.records[1].ProductId, Pack);
    EXPECT_TRUE(Billing::Deferred().empty());
}

TEST_F(BillingTest, ADamagedFileIsSetAsideWithOneLogLineAndTheStoreStartsEmpty)
{
    // Each text is damaged in its own way: cut off in the middle of a key; valid JSON but not an
    // object; a pending entry whose order id is a number and which lacks its other fields; no
    // order prefix or next number; a deferred id that names no entry in Orders.
    const char* damaged[] = {
        "{\"OrderPrefix\": \"1234-5678-9012\", \"NextOrder\": 3, \"Pend",
        "[1, 2]",
        "{\"OrderPrefix\": \"1\", \"NextOrder\": 3, \"Orders\": [], \"Pending\": [{\"OrderId\": 5}], "
        "\"Deferred\": [], \"Voided\": []}",
        "{\"Orders\": [], \"Pending\": [], \"Deferred\": [], \"Voided\": []}",
        "{\"OrderPrefix\": \"1\", \"NextOrder\": 3, \"Orders\": [], \"Pending\": [], \"Deferred\": "
        "[\"GPA.x\"], "
        "\"Voided\": []}",
    };
    for (const char* text : damaged)
    {
        std::error_code error;
        // The whole folder is emptied, so a .bad file from the previous text cannot satisfy the
        // check below.
        fs::remove_all(m_Dir, error);
        fs::create_directories(m_Dir);
        // The stream is a temporary and closes at the end of this statement, so the text is fully
        // on disk before StartStore reads it.
        std::ofstream(m_Dir / "billing_store.json") << text;
        logs.clear();
        StartStore();
        EXPECT_EQ(logs.size(), 1u) << text;
        // The check above does not stop the test when it fails, so the empty case is handled
        // before logs[0] is read.
        EXPECT_NE(logs.empty() ? std::string() : logs[0], std::string()) << text;
        EXPECT_TRUE(fs::exists(m_Dir / "billing_store.json.bad")) << text;
        Recorder game;
        Initialize(game);
        EXPECT_TRUE(game.records.empty()) << text;
        game.controller->InitiatePurchase(Gems);
        EXPECT_EQ(game.records.size(), 1u) << text << ": the store works on";
    }
}

TEST_F(BillingTest, ARefundSendsTheStoresSignedVoidedPurchaseNotice)
{
    Recorder game;
    Initialize(game);
    game.controller->InitiatePurchase(Gems);
    const Billing::PurchaseRecord record = game.records.at(0);
    EXPECT_TRUE(Billing::Refund(record.OrderId));
    // An unknown order returns false and sends no notice, which is why the count below is 1 after
    // two calls.
    EXPECT_FALSE(Billing::Refund("GPA.unknown"));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].first, "Store");
    const Json notice = Json::parse(notices[0].second);
    EXPECT_EQ(notice["Signature"], Base64Hmac(MARQUEE_STORE_KEY, notice["Payload"]));
    // As in a receipt, the payload is text within JSON, so it is taken out as a string and parsed
    // on its own.
    const Json payload = Json::parse(notice["Payload"].get<std::string>());
    EXPECT_EQ(payload["notificationType"], "VoidedPurchase");
    EXPECT_EQ(payload["orderId"], record.OrderId);
    EXPECT_EQ(payload["packageName"], "com.marquee.client");
    EXPECT_EQ(payload["productId"], Gems);
    EXPECT_EQ(Billing::Notices().size(), 1u);

    // A deferred purchase that is refunded never completes.
    Billing::QueueAnswer({Billing::Answer::Defer});
    // Pack is bought here because the refunded Gems purchase was not confirmed by the listener.
    game.controller->InitiatePurchase(Pack);
    ASSERT_EQ(Billing::Deferred().size(), 1u);
    Billing::Refund(Billing::Deferred()[0]);
    // Without an id this completes whatever is still deferred. The refund has taken the order out,
    // so the only record remains the Gems one from the start of the test.
    Billing::CompleteDeferred();
    EXPECT_EQ(game.records.size(), 1u);
}

TEST_F(BillingTest, RestoreAnswersTheScriptedFlagAndEveryCallIsReadBack)
{
    Recorder game;
    Initialize(game, {Gems});
    std::vector<bool> answers;
    game.extensions->GetGooglePlayExtensions().RestoreTransactions([&](bool success)
                                                                   { answers.push_back(success); });
    // Until a test says otherwise a restore succeeds. The scripted flag then holds for both
    // stores, which gives true, false, false over the three calls.
    Billing::ScriptRestore(false);
    game.extensions->GetGooglePlayExtensions().RestoreTransactions([&](bool success)
                                                                   { answers.push_back(success); });
    game.extensions->GetAppleExtensions().RestoreTransactions([&](bool success)
                                                              { answers.push_back(success); });
    EXPECT_EQ(answers, (std::vector<bool>{true, false, false}));
    game.controller->InitiatePurchase(Gems);
    game.controller->ConfirmPendingPurchase(game.records.at(0));
    Billing::Forget(&game);
    // The controller still accepts the purchase after Forget, but there is no listener to call.
    // The attempt still shows up as the last entry in the list of calls.
    game.controller->InitiatePurchase(Gems);
    EXPECT_EQ(game.records.size(), 1u) << "a forgotten listener gets nothing more";

    std::vector<std::string> calls;
    for (const Billing::Call& call : Billing::Calls())
        calls.push_back(call.Name + " " + call.Detail);
    const std::string order = game.records[0].OrderId;
    // The list holds the calls a game makes, in order, and leaves out test controls such as
    // ScriptRestore. Forget has no detail, so its entry ends in the space added by the loop above.
    EXPECT_EQ(calls, (std::vector<std::string>{"Initialize " + Gems + ":Consumable",
                                               "RestoreTransactions GooglePlay",
                                               "RestoreTransactions GooglePlay", "RestoreTransactions Apple",
                                               "InitiatePurchase " + Gems, "ConfirmPendingPurchase " + order,
                                               "Forget ", "InitiatePurchase " + Gems}));
}
} // namespace
