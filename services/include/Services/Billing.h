#pragma once

// Services::Billing: stand-in of the platform's in-app store (its simulated store in the standard-user
// mode). The game offers it (full store id, kind) pairs and a listener; the store answers with the
// initialised (or initialisation-failed) callback, the product list with localized price texts, and
// for each purchase either the process-purchase callback with the store's record (which the game
// answers Pending until it confirms it) or the purchase-failed callback with a reason. Every callback
// arrives on the calling thread during the call that causes it (Initialize, InitiatePurchase, a test
// control call). Main thread only.
//
// The game's side:
//
//   class IAPManager : public Services::Billing::Listener { ... };
//   Services::Billing::Initialize({{"com.marquee.client.gems_small",
//   Services::Billing::ProductType::Consumable}},
//                                 &iapManager);
//   // OnInitialized(controller, extensions): keep both; controller.WithId(id)->LocalizedPriceString
//   controller.InitiatePurchase("com.marquee.client.gems_small");
//   // ProcessPurchase(record): submit record.Receipt to the backend, answer Pending;
//   // once the backend has answered for good: controller.ConfirmPendingPurchase(record)
//   extensions.GetGooglePlayExtensions().RestoreTransactions([](bool success) { ... });
//   Services::Billing::Forget(&iapManager);   // before the listener goes away
//
// The device's side (the app and test sessions, never the game) says where the store keeps its file,
// which app it sells for, and where its server's notices go (a refund sends a signed voided-purchase
// notice, which the app hands to the backend's server-to-server entry):
//
//   Services::Billing::SetDevice({dataFolder, "com.marquee.client",
//       [](const std::string& partner, const std::string& notice) { QSDKServer_Notify(...); }, {}});
//
// A record's receipt is the text the backend checks: a JSON object {"Store": "GooglePlay",
// "TransactionID": order id, "ProductID": full store id, "Payload": text, "Signature": text}, where
// "Payload" is the JSON text of the purchase {"orderId", "packageName", "productId" (the full store
// id), "purchaseTime" (ms since 1970), "purchaseState": 0, "purchaseToken"} and "Signature" its
// HMAC-SHA256 under the store key (a build setting shared with the backend), in base64. Receipts,
// tokens and signatures are secrets of the player's payment: never log them.
//
// Purchases that were not confirmed are kept in "billing_store.json" of the data folder and delivered
// again (ProcessPurchase) at the next initialisation, as a store does; a damaged file is set aside as
// "billing_store.json.bad" (or .bad.1, ...) with one log line, and the store starts empty.
//
// Test control: every purchase is answered by the scripted answer (Approve by default): queued
// answers first, one per purchase, then the standing one. Tests read back every call the game made.
//
//   Services::Billing::QueueAnswer({Services::Billing::Answer::Decline,
//   Services::Billing::PurchaseFailureReason::PaymentDeclined});
//   Services::Billing::ScriptAnswer({Services::Billing::Answer::Defer});
//   Services::Billing::CompleteDeferred();            // the deferred purchases complete now
//   Services::Billing::Refund(orderId);               // voids the order; the notice goes out
//   Services::Billing::Calls();                       // {"Initialize", ...}, {"InitiatePurchase", id}, ...

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Services
{
class Billing
{
public:
    enum class ProductType
    {
        Consumable = 0,
        NonConsumable = 1,
        Subscription = 2,
    };
    enum class InitializationFailureReason
    {
        PurchasingUnavailable = 0,
        NoProductsAvailable = 1,
        AppNotKnown = 2,
    };
    enum class PurchaseFailureReason
    {
        PurchasingUnavailable = 0,
        ExistingPurchasePending = 1,
        ProductUnavailable = 2,
        SignatureInvalid = 3,
        UserCancelled = 4,
        PaymentDeclined = 5,
        DuplicateTransaction = 6,
        Unknown = 7,
    };
    enum class PurchaseProcessingResult
    {
        Complete = 0,
        Pending = 1,
    };
    // The reason's name as the store gives it ("PaymentDeclined", ...).
    static const char* ToString(InitializationFailureReason reason);
    static const char* ToString(PurchaseFailureReason reason);
    static const char* ToString(ProductType type);

    struct ProductDefinition
    {
        // The full store id (app identifier + "." + bare id).
        std::string Id;
        ProductType Type = ProductType::Consumable;
    };
    struct Product
    {
        ProductDefinition Definition;
        // As the store shows it ("$4.99"); SetPrice sets it, "$0.99" by default.
        std::string LocalizedPriceString;
        bool AvailableToPurchase = true;
    };
    // The store's record of one purchase.
    struct PurchaseRecord
    {
        std::string OrderId;
        // The full store id.
        std::string ProductId;
        // Milliseconds since 1970 (UTC).
        std::int64_t PurchaseTime = 0;
        std::string Token;
        std::string Receipt;
    };

    // The store's purchase interface, handed to OnInitialized; valid until the next Initialize or Reset.
    class StoreController
    {
    public:
        // The products offered at initialisation that the store sells, in the order offered.
        std::vector<Product> Products() const;
        // The product of that full store id; none when the store does not sell it.
        std::optional<Product> WithId(const std::string& fullStoreId) const;
        // Starts a purchase; its outcome arrives on the listener before this returns (a deferred one
        // arrives later). A product the store does not sell fails with ProductUnavailable, and one with
        // a purchase still pending or deferred (not confirmed) with ExistingPurchasePending.
        void InitiatePurchase(const std::string& fullStoreId);
        // Ends the store's hold on the purchase of that order: it is not delivered again. An order that
        // is not pending is only recorded.
        void ConfirmPendingPurchase(const PurchaseRecord& record);
    };
    class AppleExtensions
    {
    public:
        // Answers false at once: there is no Apple store on this device.
        void RestoreTransactions(const std::function<void(bool success)>& callback);
    };
    class GooglePlayExtensions
    {
    public:
        // Answers the scripted flag (true by default) before returning.
        void RestoreTransactions(const std::function<void(bool success)>& callback);
    };
    class ExtensionProvider
    {
    public:
        AppleExtensions& GetAppleExtensions();
        GooglePlayExtensions& GetGooglePlayExtensions();
    };

    // The game's store listener.
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
        // Answer Pending to keep the purchase open until ConfirmPendingPurchase (Complete confirms it).
        virtual PurchaseProcessingResult ProcessPurchase(const PurchaseRecord& record) = 0;
        // The product is the definition offered (or only its id, for a product never offered).
        virtual void OnPurchaseFailed(const ProductDefinition& product, PurchaseFailureReason reason) = 0;
        virtual void OnInitialized(StoreController& controller, ExtensionProvider& extensions) = 0;
    };

    // The device: set by the app and by test sessions before the game initialises the store.
    struct Device
    {
        // Where "billing_store.json" lives; empty: nothing is kept between runs.
        std::string DataFolder;
        // The app the store sells for: the receipts' "packageName".
        std::string PackageName;
        // The store server's notices to the game's backend: (partner "Store", signed notice text).
        std::function<void(const std::string& partner, const std::string& signedNotice)> ServerNotice;
        // The store's log lines; standard error when empty.
        std::function<void(const std::string& line)> Log;
    };

    // How the store answers a purchase.
    enum class Answer
    {
        // The purchase is paid: ProcessPurchase with a new order.
        Approve,
        // OnPurchaseFailed with the scripted reason.
        Decline,
        // OnPurchaseFailed with UserCancelled.
        Cancel,
        // Nothing now: the order completes on CompleteDeferred or at the next initialisation.
        Defer,
        // A new order whose receipt is cut short (not JSON).
        TruncatedReceipt,
        // A new order whose signature is not the store key's.
        BadSignature,
        // The record of an earlier order delivered again (no new order is made).
        Replay,
    };
    struct ScriptedAnswer
    {
        ScriptedAnswer(Answer kind = Answer::Approve,
                       PurchaseFailureReason reason = PurchaseFailureReason::PaymentDeclined,
                       std::string replayOrderId = {})
            : Kind(kind), Reason(reason), ReplayOrderId(std::move(replayOrderId))
        {
        }
        Answer Kind = Answer::Approve;
        // For Decline.
        PurchaseFailureReason Reason = PurchaseFailureReason::PaymentDeclined;
        // For Replay: the order to deliver again; empty: the newest earlier order.
        std::string ReplayOrderId;
    };
    // One call the game made, with what the store was given: "Initialize" (each "id:Kind", joined by
    // ","), "InitiatePurchase" (full store id), "ConfirmPendingPurchase" (order id), "RestoreTransactions"
    // ("GooglePlay" or "Apple"), "Forget" ("").
    struct Call
    {
        std::string Name;
        std::string Detail;
    };

    Billing() = delete;

    // The game.
    // Starts the store with the products and the listener (the previous listener gets nothing more):
    // OnInitialized, then ProcessPurchase for each purchase still pending from earlier runs and for
    // each deferred one, oldest first; or OnInitializeFailed when scripted so.
    static void Initialize(const std::vector<ProductDefinition>& products, Listener* listener);
    // The listener gets no further callbacks.
    static void Forget(Listener* listener);

    // The device.
    static void SetDevice(Device device);
    static const Device& GetDevice();

    // Test control.
    static void ScriptAnswer(const ScriptedAnswer& answer);
    static void QueueAnswer(const ScriptedAnswer& answer);
    // Initialize answers OnInitializeFailed with this reason; none: it succeeds.
    static void ScriptInitializationFailure(std::optional<InitializationFailureReason> reason);
    static void ScriptRestore(bool success);
    // The localized price text of a product (by full store id).
    static void SetPrice(const std::string& fullStoreId, const std::string& localizedPrice);
    // The deferred purchases (all, or only that order) complete now: ProcessPurchase for each while a
    // listener is initialised; otherwise they are kept for the next initialisation.
    static void CompleteDeferred(const std::string& orderId = {});
    // A purchase paid outside the game (or completed by the store on its own): ProcessPurchase now with
    // a new order of that product, kept pending like any other. Answers the order id.
    static std::string DeliverPurchase(const std::string& fullStoreId);
    // Delivers an earlier order's record again now, as a replay would; false for an unknown order.
    static bool Replay(const std::string& orderId);
    // Voids an order (refund): the signed voided-purchase notice goes to Device::ServerNotice. False for
    // an unknown order.
    static bool Refund(const std::string& orderId);

    // Read back.
    static std::vector<Call> Calls();
    // Every record the store has made, oldest first (with their receipts, for tests).
    static std::vector<PurchaseRecord> Orders();
    // The records waiting for ConfirmPendingPurchase, oldest first.
    static std::vector<PurchaseRecord> Pending();
    // The order ids of the deferred purchases not yet completed.
    static std::vector<std::string> Deferred();
    // The signed notices sent (partner, notice text), oldest first.
    static std::vector<std::pair<std::string, std::string>> Notices();
    static bool IsInitialized();

    // The store as a new process finds it: memory cleared, the device forgotten; the file stays.
    static void Reset();
    // The store as a new process on the same device finds it: memory cleared, the device kept and its
    // file read again.
    static void Restart();
};
} // namespace Services
