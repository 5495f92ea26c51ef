#pragma once

// IAPManager: the game's side of the platform's in-app store (Services::Billing), one object in the
// main scene. When the cold boot completes (or at once, when it wakes after it) it offers the store
// every active catalog product whose "Cost" is exactly {"USD": price}, and raises
// GameEvents::IAPSystemInitialized once the store is ready. A purchase runs one at a time:
//
//   Catalog::Purchase(ProductID("gems_small"), onDone);       // real-money products come here
//
//   asked      the loading popup waits for "Purchase: <id>", the game clock is held ("IAPManager" of
//              GameClockHold), GameManager::PurchaseStarted, and the store starts its purchase;
//   received   the store's record is taken (one at a time; records that arrive while another is under
//              way, or before the boot has completed, wait in a list and are taken one a frame);
//              the bulk command queue is posted ("IAPManager"), then the record's receipt is handed
//              to the backend with "SubmitStorePurchase"(this manager, receipt text);
//   answered   the backend answers on OnCallComplete(success, answer, error): the clock runs again,
//              the popup is signalled;
//   completed  one frame later the listeners of the product, then the caller's callback, get
//              (success, "Receipts"[0]."Grants"); a failure shows "PURCHASE_FAILED_TITLE"/"_DESC";
//              analytics and the attribution service are told of a grant.
//
// The client grants nothing itself: the grants are the backend's. The store's hold on a purchase is
// ended (ConfirmPendingPurchase) only once the backend has decided for good:
//   - success with "Receipts"[0]."Grants" (a list): granted;
//   - success with "Receipts"[0]."AlreadyGranted" true: that order was granted before (a redelivery
//     after a lost answer); nothing more is granted;
//   - failure with "Definitive" true (and a "Reason"): the backend refused the receipt.
// Anything else (the post failed, the network was down, no answer within SUBMISSION_TIMEOUT, a success
// without grants) fails the purchase without confirming it: the store keeps it and delivers it again at
// the next start, when the backend grants it once. Receipts and tokens never reach a log.
//
// A purchase asked while another is under way fails alone (ExistingPurchasePending): the first keeps
// its callback, its popup and the held clock. A purchase the store leaves unanswered for
// STORE_ANSWER_TIMEOUT (a deferred payment) ends as pending: the popup closes, the clock runs, the
// caller gets (false, null); when the store delivers it later it is granted like a purchase left open
// by an earlier run, which runs the same path from "received" on without a caller, without the popup
// and without holding the clock.

#include "core/EventManager.h"
#include "core/Singleton.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "store/ProductID.h"

#include "Services/Billing.h"

#include "Engine/Coroutine.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class IIAPListener;
namespace GameEvents
{
struct ColdBootCompleteEvent;
}

class IAPManager final : public Singleton<IAPManager>, public Services::Billing::Listener
{
public:
    using PurchaseCallback = std::function<void(bool success, const QSDK::JSONNode& grants)>;
    using Reason = Services::Billing::PurchaseFailureReason;

    static constexpr const char* PURCHASE_FAILED_TITLE = "PURCHASE_FAILED_TITLE";
    static constexpr const char* PURCHASE_FAILED_DESC = "PURCHASE_FAILED_DESC";
    static constexpr const char* SUBMIT_STORE_PURCHASE = "SubmitStorePurchase";
    static constexpr const char* POST_REASON = "IAPManager";
    static constexpr const char* CLOCK_HOLDER = "IAPManager";
    static constexpr const char* WAIT_SIGNAL_PREFIX = "Purchase: ";
    // Game seconds of a simulated store outage.
    static constexpr float OUTAGE_SECONDS = 60.0f;
    // Real seconds the store may leave a purchase unanswered before it ends as pending.
    static constexpr float STORE_ANSWER_TIMEOUT = 60.0f;
    // Real seconds the post and the submission of a record may take before it fails unconfirmed.
    static constexpr float SUBMISSION_TIMEOUT = 30.0f;
    // Real seconds a failure popup waits at most for the waiting popup to have closed.
    static constexpr float LOADING_CLOSE_WAIT = 2.0f;

    // How the last purchase that ended here ended.
    enum class OutcomeKind
    {
        None,
        Granted,
        AlreadyGranted,
        Refused,
        Failed,
        Pending,
    };
    struct Outcome
    {
        OutcomeKind Kind = OutcomeKind::None;
        ::ProductID Product;
        // The store's failure reason, or the backend's refusal reason.
        std::string Reason;
        // Counts the purchases ended (1 for the first).
        std::uint64_t Serial = 0;
    };

    // The store product list from the catalog, and the store's initialisation.
    void Initialize();
    bool Initialized() const;
    Services::Billing::StoreController* StoreController() const { return m_StoreController; }
    Services::Billing::ExtensionProvider* ExtensionProvider() const { return m_ExtensionProvider; }
    bool HasProduct(const ::ProductID& id) const;
    // False (price untouched) while not initialised and for a product the store does not sell.
    bool GetProductPrice(const ::ProductID& id, std::string& price) const;
    // The same on the scene's manager; false without one.
    static bool GetProductPriceOf(const ::ProductID& id, std::string& price);

    void InitiatePurchase(const ::ProductID& id);
    void InitiatePurchase(const ::ProductID& id, PurchaseCallback callback);
    // Ends the purchase of that product as failed (logged "Purchase failed: <id> <reason>").
    void PurchaseFailed(const ::ProductID& id, Reason reason);
    void PurchaseSucceeded(const ::ProductID& id, const QSDK::JSONNode& grants);
    void PurchaseComplete(const ::ProductID& id, bool success, const QSDK::JSONNode& grants);

    // Ignored when already registered.
    void AddListener(IIAPListener* listener);
    void RemoveListener(IIAPListener* listener);

    // Restores transactions through the Google Play extension; logs "Transactions restored. <flag>".
    void Restore();
    // A 60 s store outage (game time): not initialised meanwhile, then IAPSystemInitialized again.
    void SimulateOffline();
    bool IsSimulatingOutage() const { return m_SimulateOffline; }
    // The store's record of the purchase taken most recently.
    const std::optional<Services::Billing::PurchaseRecord>& GetPurchaseEvent() const
    {
        return m_LastPurchase;
    }
    const Outcome& LastOutcome() const { return m_LastOutcome; }
    // Records received and not yet taken.
    std::size_t WaitingCount() const { return m_WaitingList.size(); }
    // A purchase asked, or a record taken, is under way.
    bool IsPurchaseUnderWay() const { return m_Asked.has_value() || m_InProgress.has_value(); }

    // The backend's answer to a submission, called by the script by name: (success as an integer,
    // the answer node, an error id that is not read).
    void OnCallComplete(QSDK::Param success, QSDK::Param answer, QSDK::Param error);

    // The store's listener.
    void OnInitializeFailed(Services::Billing::InitializationFailureReason reason) override;
    Services::Billing::PurchaseProcessingResult
    ProcessPurchase(const Services::Billing::PurchaseRecord& record) override;
    void OnPurchaseFailed(const Services::Billing::ProductDefinition& product, Reason reason) override;
    void OnInitialized(Services::Billing::StoreController& controller,
                       Services::Billing::ExtensionProvider& extensions) override;

    // Registers the component type "IAPManager" and the method the script calls.
    static void RegisterType();

protected:
    void OnAwake() override;
    void OnDestroy() override;
    void Update() override;

private:
    // The purchase asked by InitiatePurchase, from the ask until it ends.
    struct Asked
    {
        ::ProductID Product;
        PurchaseCallback Callback;
        std::string Signal;
        float Since = 0.0f;
    };
    enum class Stage
    {
        Posting,
        Submitted,
    };
    // The record being handed to the backend.
    struct InProgress
    {
        Services::Billing::PurchaseRecord Record;
        IAPManager::Stage Step = IAPManager::Stage::Posting;
        float Since = 0.0f;
        // The record is the asked purchase's.
        bool ForAsked = false;
    };
    // One end of a purchase, run across frames.
    struct Completion
    {
        ::ProductID Product;
        bool Success = false;
        QSDK::JSONNode Grants;
        PurchaseCallback Callback;
        std::string Signal;
        bool ShowFailure = true;
    };

    void OnColdBootComplete(const GameEvents::ColdBootCompleteEvent& e);
    bool CanTakeRecords() const;
    void Take(const Services::Billing::PurchaseRecord& record);
    static void OnPostComplete(std::int32_t isSuccess, const char* apiError);
    void OnPostCompleted(bool success, const std::string& apiError);
    // The record in progress is no longer in progress; the store's hold on it ends when confirmed.
    void EndSubmission(bool confirm);
    // The record in progress fails without a confirmation: the store keeps it for the next start.
    void FailUnconfirmed();
    void FailPurchase(const ::ProductID& id, Reason reason, bool forAsked, bool signalNow);
    // Starts the completion; for the asked purchase with its callback and signal, once the asked
    // purchase has ended.
    void EndPurchase(const ::ProductID& id, bool success, const QSDK::JSONNode& grants, bool forAsked,
                     bool signalNow);
    // The asked purchase ends: the clock runs, PurchaseStarted is cleared; answers its callback and signal.
    std::optional<Asked> EndAsked();
    void StartCompletion(Completion completion);
    Engine::Coroutine CompletePurchase(Completion completion);
    void Report(const ::ProductID& id, const QSDK::JSONNode& grants);
    void SetOutcome(OutcomeKind kind, const ::ProductID& id, std::string reason);
    Engine::Coroutine Outage();

    Services::Billing::StoreController* m_StoreController = nullptr;
    Services::Billing::ExtensionProvider* m_ExtensionProvider = nullptr;
    std::vector<Services::Billing::ProductDefinition> m_StoreProducts;
    std::vector<IIAPListener*> m_Listeners;
    EventManager::EventListenerHandle m_ColdBootHandle;
    Services::Billing::AppleExtensions* m_AppleExtensions = nullptr;
    Services::Billing::GooglePlayExtensions* m_GooglePlayExtensions = nullptr;
    std::optional<Services::Billing::PurchaseRecord> m_LastPurchase;
    std::optional<Asked> m_Asked;
    std::deque<Services::Billing::PurchaseRecord> m_WaitingList;
    std::optional<InProgress> m_InProgress;
    // The frame in which the last record in progress ended.
    int m_AnsweredFrame = -1;
    bool m_SimulateOffline = false;
    bool m_StoreStarted = false;
    Outcome m_LastOutcome;
};
