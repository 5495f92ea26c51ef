/*
 * Runs real-money purchases from the request to the completion. InitiatePurchase records the
 * request in m_Asked and calls the store; the store delivers a record to ProcessPurchase, which
 * takes it or queues it. A taken record, held in m_InProgress, goes through a command post and
 * then a submission to the backend, whose answer decides whether the order is confirmed. Every
 * outcome ends in CompletePurchase, one frame later, which tells the listeners and the callback.
 * The two states are separate, because the store also delivers orders nobody has just asked for.
 */
#include "store/IAPManager.h"

#include "boot/GameManager.h"
#include "core/GameClockHold.h"
#include "core/GameDebug.h"
#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/StoreEvents.h"
#include "platform/AnalyticsManager.h"
#include "qsdk/HostClassRegistry.h"
#include "qsdk/Plugin.h"
#include "store/Catalog.h"
#include "store/CatalogProduct.h"
#include "store/IIAPListener.h"
#include "store/ProductType.h"
#include "ui/LoadingPopup.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"

#include "Services/Attribution.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Time.h"

#include <algorithm>

namespace
{
// Consumable leaves the switch and shares the final return with any value not listed, so an
// unknown type is offered as a consumable.
Services::Billing::ProductType ToStoreKind(ProductType type)
{
    switch (type.Value())
    {
    case ProductType::NonConsumable:
        return Services::Billing::ProductType::NonConsumable;
    case ProductType::Subscription:
        return Services::Billing::ProductType::Subscription;
    case ProductType::Consumable:
        break;
    }
    return Services::Billing::ProductType::Consumable;
}

bool BootflowComplete()
{
    const GameManager* game = GameManager::Instance();
    return game != nullptr && game->BootflowComplete;
}

void SetPurchaseStarted(bool started)
{
    if (GameManager* game = GameManager::Instance())
        game->PurchaseStarted = started;
}

// Signals the loading popup only when it is there and shown; a popup already gone is not made again.
void SignalLoadingPopup(const std::string& signal)
{
    ScreenManager* screens = ScreenManager::Instance();
    ScreenIDObject* id = screens != nullptr ? screens->LoadingID() : nullptr;
    // The cast gives null both for a missing popup and for a screen of another type, so one test
    // covers the two.
    auto* popup = id != nullptr ? dynamic_cast<LoadingPopup*>(id->Reference()) : nullptr;
    if (popup != nullptr && popup->GetGameObject()->GetActiveInHierarchy())
        popup->Signal(signal);
    else
        Engine::Debug::LogWarning("IAPManager: the waiting popup \"" + signal +
                                  "\" is already gone; nothing to close");
}

bool LoadingPopupShown()
{
    ScreenManager* screens = ScreenManager::Instance();
    ScreenIDObject* id = screens != nullptr ? screens->LoadingID() : nullptr;
    const ScreenBase* popup = id != nullptr ? id->Reference() : nullptr;
    return popup != nullptr && popup->GetGameObject()->GetActiveInHierarchy();
}

// Returns an empty node for any answer without a non-empty "Receipts" array, so callers test one
// value instead of the answer's shape. Later receipts are ignored, since one record is submitted
// at a time.
QSDK::JSONNode FirstReceipt(const QSDK::JSONNode& answer)
{
    if (answer == nullptr || !answer.IsObject() || !answer.HasKey("Receipts"))
        return QSDK::JSONNode();
    const QSDK::JSONNode receipts = answer.Get("Receipts");
    if (!receipts.IsArray() || receipts.GetChildCount() == 0)
        return QSDK::JSONNode();
    return receipts.Get(0);
}

// A missing node, a non-object or an absent key all count as false, so an incomplete answer never
// passes for a flagged one.
bool Flag(const QSDK::JSONNode& node, const char* key)
{
    return node != nullptr && node.IsObject() && node.HasKey(key) && node.Get(key).GetBool();
}

std::string Order(const Services::Billing::PurchaseRecord& record)
{
    return "order " + record.OrderId + " (" + ProductID(record.ProductId).Bare() + ")";
}
} // namespace

void IAPManager::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<IAPManager>("IAPManager");
    // The host class is the process's; component types are registered again for each runtime.
    static const bool s_HostClass = []
    {
        QSDK::HostClassRegistry::Define<IAPManager>("IAPManager")
            .AddMethod("OnCallComplete", &IAPManager::OnCallComplete);
        return true;
    }();
    (void)s_HostClass;
}

void IAPManager::OnAwake()
{
    // Subscribed before the check below, so a boot that ends later still starts the store.
    m_ColdBootHandle = EventManager::AddListener(this, &IAPManager::OnColdBootComplete);
    // The main scene is loaded once the cold boot has completed: the event has passed by then.
    if (BootflowComplete())
        Initialize();
}

void IAPManager::OnDestroy()
{
    m_ColdBootHandle.Remove();
    // The store was given this object as its listener; it is told to forget it before the object
    // goes.
    if (m_StoreStarted)
        Services::Billing::Forget(this);
    // An open request means the clock is held and PurchaseStarted is set. Both are undone here, or
    // the game would stay held after the manager is gone; the request's callback is not called.
    if (m_Asked)
    {
        GameClockHold::Release(CLOCK_HOLDER);
        SetPurchaseStarted(false);
    }
}

void IAPManager::OnColdBootComplete(const GameEvents::ColdBootCompleteEvent&)
{
    Initialize();
}

void IAPManager::Initialize()
{
    // Emptied first, so that a second run does not list the products twice.
    m_StoreProducts.clear();
    const QSDK::JSONNode products = Catalog::ProductsData();
    for (const std::string& key : products.GetKeys())
    {
        const QSDK::JSONNode product = products.Get(key);
        if (!product.Get("Active").GetBool())
            continue;
        const QSDK::JSONNode cost = product.Get("Cost");
        // Keeps only products priced in USD and nothing else: a cost of {"USD": 5} passes, while
        // {"Premium": 50} or a cost with both keys is skipped.
        if (!cost.IsObject() || cost.GetKeys().size() != 1 || !cost.HasKey("USD"))
            continue;
        // Stores the full id, the form that HasProduct compares and that WithId and
        // InitiatePurchase are given.
        m_StoreProducts.push_back(
            {ProductID(key).ID(), ToStoreKind(ProductType::FromString(product.Get("Type").GetString()))});
    }
    m_StoreStarted = true;
    Services::Billing::Initialize(m_StoreProducts, this);
}

bool IAPManager::Initialized() const
{
    // A simulated outage counts as not initialised, so purchases fail, prices are unavailable and
    // delivered records wait in the queue until it ends.
    return m_StoreController != nullptr && m_ExtensionProvider != nullptr && !m_SimulateOffline;
}

void IAPManager::OnInitialized(Services::Billing::StoreController& controller,
                               Services::Billing::ExtensionProvider& extensions)
{
    // Both pointers are set before the event is raised, because a handler may ask for a price at
    // once and Initialized tests them. The objects belong to the store; only their addresses are
    // kept.
    m_StoreController = &controller;
    m_ExtensionProvider = &extensions;
    m_AppleExtensions = &extensions.GetAppleExtensions();
    m_GooglePlayExtensions = &extensions.GetGooglePlayExtensions();
    EventManager::Raise(GameEvents::IAPSystemInitialized());
}

void IAPManager::OnInitializeFailed(Services::Billing::InitializationFailureReason reason)
{
    // Nothing else changes: the controller stays null, so later purchases fail with
    // PurchasingUnavailable.
    Engine::Debug::LogError(std::string("Purchasing failed to initialize. Reason: ") +
                            Services::Billing::ToString(reason));
}

bool IAPManager::HasProduct(const ::ProductID& id) const
{
    const std::string full = id.ID();
    return std::any_of(m_StoreProducts.begin(), m_StoreProducts.end(),
                       [&full](const auto& product) { return product.Id == full; });
}

bool IAPManager::GetProductPrice(const ::ProductID& id, std::string& price) const
{
    // On false the caller's price string is left untouched, here and when the store does not know
    // the product.
    if (!Initialized())
        return false;
    const std::optional<Services::Billing::Product> product = m_StoreController->WithId(id.ID());
    if (!product)
        return false;
    price = product->LocalizedPriceString;
    return true;
}

bool IAPManager::GetProductPriceOf(const ::ProductID& id, std::string& price)
{
    const IAPManager* manager = Instance();
    return manager != nullptr && manager->GetProductPrice(id, price);
}

void IAPManager::AddListener(IIAPListener* listener)
{
    // Null and repeated listeners are ignored, so one RemoveListener call undoes any number of
    // AddListener calls.
    if (listener != nullptr &&
        std::find(m_Listeners.begin(), m_Listeners.end(), listener) == m_Listeners.end())
        m_Listeners.push_back(listener);
}

void IAPManager::RemoveListener(IIAPListener* listener)
{
    std::erase(m_Listeners, listener);
}

void IAPManager::InitiatePurchase(const ::ProductID& id)
{
    InitiatePurchase(id, nullptr);
}

void IAPManager::InitiatePurchase(const ::ProductID& id, PurchaseCallback callback)
{
    if (IsPurchaseUnderWay())
    {
        // Fails alone: the purchase under way keeps its callback, its popup and the held clock, and the
        // failure popup would take the waiting popup's place.
        Engine::Debug::LogError("Purchase failed: " + id.Bare() + " " +
                                Services::Billing::ToString(Reason::ExistingPurchasePending));
        SetOutcome(OutcomeKind::Failed, id, Services::Billing::ToString(Reason::ExistingPurchasePending));
        StartCompletion({id, false, QSDK::JSONNode(), std::move(callback), std::string(), false});
        return;
    }
    // Fails before m_Asked is set, so there is no popup to close and no clock to release; the last
    // field lets the failure popup appear.
    if (!Initialized())
    {
        Engine::Debug::LogError("Purchase failed: " + id.Bare() + " " +
                                Services::Billing::ToString(Reason::PurchasingUnavailable));
        SetOutcome(OutcomeKind::Failed, id, Services::Billing::ToString(Reason::PurchasingUnavailable));
        StartCompletion({id, false, QSDK::JSONNode(), std::move(callback), std::string(), true});
        return;
    }
    // The signal carries the product id, and the same text is given to the loading popup and later
    // used to close it. All of this state is set before the store is called, since an answer that
    // finds no m_Asked would be treated as one nobody asked for.
    m_Asked = Asked{id, std::move(callback), WAIT_SIGNAL_PREFIX + id.Bare(), Engine::Time::GetUnscaledTime()};
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->ShowLoadingPopup({std::string(LoadingPopup::WAIT_FOR_SIGNAL_KEY), m_Asked->Signal});
    GameClockHold::Hold(CLOCK_HOLDER);
    SetPurchaseStarted(true);
    // The store answers through the listener, possibly before this returns.
    m_StoreController->InitiatePurchase(id.ID());
}

// The single way a request ends while the manager lives: it takes the request out and undoes the
// clock hold and the PurchaseStarted flag together. The caller then owns the callback and the
// signal and must pass both on, or the popup would stay open and the requester would hear nothing.
std::optional<IAPManager::Asked> IAPManager::EndAsked()
{
    if (!m_Asked)
        return std::nullopt;
    std::optional<Asked> asked = std::move(m_Asked);
    // Moving from an optional leaves it engaged, so without the reset the request would still look
    // open.
    m_Asked.reset();
    GameClockHold::Release(CLOCK_HOLDER);
    SetPurchaseStarted(false);
    return asked;
}

void IAPManager::OnPurchaseFailed(const Services::Billing::ProductDefinition& product, Reason reason)
{
    const ::ProductID id(product.Id);
    // A failure for another product must not end the open request, whose own answer is still to
    // come.
    if (!m_Asked || !(m_Asked->Product == id))
    {
        Engine::Debug::LogError("Purchase failed: " + id.Bare() + " " + Services::Billing::ToString(reason) +
                                " (the store named a purchase the game did not ask for; nothing changes)");
        return;
    }
    PurchaseFailed(id, reason);
}

void IAPManager::PurchaseFailed(const ::ProductID& id, Reason reason)
{
    // Recorded here and not in FailPurchase, because the backend paths set a more exact outcome
    // before they call FailPurchase directly.
    SetOutcome(OutcomeKind::Failed, id, Services::Billing::ToString(reason));
    FailPurchase(id, reason, m_Asked && m_Asked->Product == id, false);
}

void IAPManager::FailPurchase(const ::ProductID& id, Reason reason, bool forAsked, bool signalNow)
{
    Engine::Debug::LogError("Purchase failed: " + id.Bare() + " " + Services::Billing::ToString(reason));
    EndPurchase(id, false, QSDK::JSONNode(), forAsked, signalNow);
}

void IAPManager::PurchaseSucceeded(const ::ProductID& id, const QSDK::JSONNode& grants)
{
    PurchaseComplete(id, true, grants);
}

void IAPManager::PurchaseComplete(const ::ProductID& id, bool success, const QSDK::JSONNode& grants)
{
    // Leaves m_LastOutcome as it is. The callback is used only when the open request is for this
    // very product.
    EndPurchase(id, success, grants, m_Asked && m_Asked->Product == id, false);
}

void IAPManager::EndPurchase(const ::ProductID& id, bool success, const QSDK::JSONNode& grants, bool forAsked,
                             bool signalNow)
{
    // Starts with no callback and no signal, the form of a purchase nobody is waiting for; such a
    // purchase still reaches the listeners and, when it fails, may show the failure popup.
    Completion completion{id, success, grants, nullptr, std::string(), true};
    if (forAsked)
        if (std::optional<Asked> asked = EndAsked())
        {
            completion.Callback = std::move(asked->Callback);
            // The backend's answer closes the popup at once; a store failure closes it with the completion.
            if (signalNow)
                SignalLoadingPopup(asked->Signal);
            else
                completion.Signal = std::move(asked->Signal);
        }
    StartCompletion(std::move(completion));
}

Services::Billing::PurchaseProcessingResult
IAPManager::ProcessPurchase(const Services::Billing::PurchaseRecord& record)
{
    // Orders are compared by order id and not by product, so two separate purchases of the same
    // consumable are both handled.
    const auto sameOrder = [&record](const Services::Billing::PurchaseRecord& other)
    { return other.OrderId == record.OrderId; };
    if ((m_InProgress && sameOrder(m_InProgress->Record)) ||
        std::any_of(m_WaitingList.begin(), m_WaitingList.end(), sameOrder))
    {
        Engine::Debug::LogWarning("IAPManager: the store delivered " + Order(record) +
                                  " again while it is being handled; taken once");
        // Pending tells the store that the order is not finished yet; it is closed only by
        // ConfirmPendingPurchase in EndSubmission, after the backend has decided.
        return Services::Billing::PurchaseProcessingResult::Pending;
    }
    // Only a warning: the record is still submitted, so a purchase of a product since withdrawn
    // from the catalog can be settled.
    if (!HasProduct(ProductID(record.ProductId)))
        Engine::Debug::LogWarning("IAPManager: the store delivered " + Order(record) +
                                  ", a product the game did not offer; the backend decides");
    // Records wait while the store is offline, the boot is unfinished or another record is being
    // handled; Update takes them later.
    if (CanTakeRecords() && !m_InProgress)
        Take(record);
    else
        m_WaitingList.push_back(record);
    return Services::Billing::PurchaseProcessingResult::Pending;
}

bool IAPManager::CanTakeRecords() const
{
    return Initialized() && BootflowComplete();
}

void IAPManager::Update()
{
    const float now = Engine::Time::GetUnscaledTime();
    // Since is set again when the submission starts, so the post and the submission each get the
    // full SUBMISSION_TIMEOUT.
    if (m_InProgress && now - m_InProgress->Since > SUBMISSION_TIMEOUT)
    {
        Engine::Debug::LogWarning("IAPManager: no answer for " + Order(m_InProgress->Record) +
                                  " in time; the purchase stays open for the next start");
        FailUnconfirmed();
    }
    // The store's own wait is timed only until a record for the request is taken; from then on the
    // check above governs it, and the two cannot both end the request.
    if (m_Asked && !(m_InProgress && m_InProgress->ForAsked) && now - m_Asked->Since > STORE_ANSWER_TIMEOUT)
    {
        Engine::Debug::LogWarning("IAPManager: the store has not answered the purchase of " +
                                  m_Asked->Product.Bare() +
                                  "; it is pending and is granted when the store delivers it");
        // Copied before EndAsked empties m_Asked. The outcome is Pending and the last field false,
        // so the callback hears a failure but no failure popup appears. If the store delivers the
        // order later, it is handled with no request attached.
        const ::ProductID id = m_Asked->Product;
        std::optional<Asked> asked = EndAsked();
        SetOutcome(OutcomeKind::Pending, id, std::string());
        StartCompletion(
            {id, false, QSDK::JSONNode(), std::move(asked->Callback), std::move(asked->Signal), false});
    }
    // One record a frame: the next waiting one is taken on the first frame after the previous answer.
    if (!m_InProgress && !m_WaitingList.empty() && CanTakeRecords() &&
        Engine::Time::GetFrameCount() != m_AnsweredFrame)
    {
        // Copied, since pop_front destroys the element that a reference would point to.
        const Services::Billing::PurchaseRecord record = m_WaitingList.front();
        m_WaitingList.pop_front();
        Take(record);
    }
}

void IAPManager::Take(const Services::Billing::PurchaseRecord& record)
{
    // ForAsked is fixed now, so that the answer is matched to the request that was open when the
    // record was taken, even if m_Asked changes before it arrives.
    m_InProgress = InProgress{record, Stage::Posting, Engine::Time::GetUnscaledTime(),
                              m_Asked && m_Asked->Product == ProductID(record.ProductId)};
    m_LastPurchase = record;
    // The waiting commands are posted before the receipt is submitted; the result comes back
    // through the static OnPostComplete.
    QSDK::Plugin::StrataBulkCommandQueue_PostCommands(POST_REASON, "", &IAPManager::OnPostComplete);
}

void IAPManager::OnPostComplete(std::int32_t isSuccess, const char* apiError)
{
    // The error text may be null, which std::string must not be built from.
    const std::string error = apiError != nullptr ? apiError : "";
    // The manager is looked up again because a plain function callback carries no object and the
    // manager may be gone. Success needs a non-zero flag and an error that is empty or "0": (1,
    // "0") passes, while (1, "12") and (0, "") fail.
    if (IAPManager* manager = Instance())
        manager->OnPostCompleted(isSuccess != 0 && (error.empty() || error == "0"), error);
}

void IAPManager::OnPostCompleted(bool success, const std::string& apiError)
{
    // A result that arrives after the timeout has ended the record, or once the submission has
    // begun, is ignored, so a record is not submitted twice.
    if (!m_InProgress || m_InProgress->Step != Stage::Posting)
        return;
    if (!success)
    {
        Engine::Debug::LogWarning("IAPManager: the post before the submission of " +
                                  Order(m_InProgress->Record) + " failed (" + apiError +
                                  "); the purchase stays open for the next start");
        FailUnconfirmed();
        return;
    }
    // Set before the call, because OnCallComplete accepts an answer only in this stage.
    m_InProgress->Step = Stage::Submitted;
    m_InProgress->Since = Engine::Time::GetUnscaledTime();
    // The receipt goes to the backend only; it is never written to a log.
    const std::string receipt = m_InProgress->Record.Receipt;
    QSDK::Plugin::CallQSDKFunction(SUBMIT_STORE_PURCHASE,
                                   QSDK::Param(static_cast<const Engine::Object*>(this)), receipt);
}

void IAPManager::OnCallComplete(QSDK::Param successParam, QSDK::Param answerParam, QSDK::Param)
{
    // The normal fate of an answer that comes after Update has given up on the submission.
    if (!m_InProgress || m_InProgress->Step != Stage::Submitted)
    {
        Engine::Debug::LogWarning("IAPManager: an answer arrived with no submission open; ignored");
        return;
    }
    const bool success = successParam.GetLong() != 0;
    // An answer of any other type becomes an empty node; with success set it then falls through to
    // the last branch, which leaves the order open.
    const QSDK::JSONNode answer = answerParam.GetParamType() == QSDK::ParamType::JSONNode
                                      ? answerParam.GetJSONNode()
                                      : QSDK::JSONNode();
    // Copied because EndSubmission clears m_InProgress, while the record and ForAsked are still
    // needed after it.
    const InProgress taken = *m_InProgress;
    const ::ProductID id(taken.Record.ProductId);
    const QSDK::JSONNode receipt = FirstReceipt(answer);

    // Tested before the plain grant, since such a receipt may hold grants as well. It completes as
    // a success, with whatever grants the receipt lists, but has its own outcome.
    if (success && Flag(receipt, "AlreadyGranted"))
    {
        Engine::Debug::Log("IAPManager: " + Order(taken.Record) +
                           " was granted before; nothing more is granted");
        // The order is confirmed first, so the store does not deliver it again, and the purchase
        // is completed afterwards. The other decided branches keep the same order.
        EndSubmission(true);
        SetOutcome(OutcomeKind::AlreadyGranted, id, std::string());
        const QSDK::JSONNode grants = receipt.HasKey("Grants") ? receipt.Get("Grants") : QSDK::JSONNode();
        EndPurchase(id, true, grants, taken.ForAsked, true);
    }
    else if (success && receipt != nullptr && receipt.HasKey("Grants") && receipt.Get("Grants").IsArray())
    {
        EndSubmission(true);
        SetOutcome(OutcomeKind::Granted, id, std::string());
        EndPurchase(id, true, receipt.Get("Grants"), taken.ForAsked, true);
    }
    else if (!success && Flag(answer, "Definitive"))
    {
        const std::string reason = answer.HasKey("Reason") ? answer.Get("Reason").GetString() : std::string();
        Engine::Debug::LogWarning("IAPManager: the backend refused " + Order(taken.Record) + ": " + reason);
        // A definitive refusal is confirmed too: the backend will not change its answer, so
        // leaving the order open would only bring the same refusal again.
        EndSubmission(true);
        SetOutcome(OutcomeKind::Refused, id, reason);
        // The backend's reason is kept in the outcome set above; Reason::Unknown serves only the
        // log line.
        FailPurchase(id, Reason::Unknown, taken.ForAsked, true);
    }
    else
    {
        Engine::Debug::LogWarning("IAPManager: the backend's answer for " + Order(taken.Record) +
                                  (success ? " holds no grants" : " is a failure") +
                                  "; the purchase stays open for the next start");
        FailUnconfirmed();
    }
}

// Ends the record in hand without confirming it, for a timeout, a failed post or an undecided
// answer. The requester is told of a failure, yet the store still holds the order as pending and
// can deliver it again. Requires m_InProgress to be set.
void IAPManager::FailUnconfirmed()
{
    const InProgress taken = *m_InProgress;
    const ::ProductID id(taken.Record.ProductId);
    EndSubmission(false);
    SetOutcome(OutcomeKind::Failed, id, Services::Billing::ToString(Reason::Unknown));
    FailPurchase(id, Reason::Unknown, taken.ForAsked, true);
}

void IAPManager::EndSubmission(bool confirm)
{
    const Services::Billing::PurchaseRecord record = m_InProgress->Record;
    m_InProgress.reset();
    // Remembered so that Update does not take the next record in the same frame: after an answer
    // in frame 100 it takes one in frame 101 at the earliest.
    m_AnsweredFrame = Engine::Time::GetFrameCount();
    if (confirm && m_StoreController != nullptr)
        m_StoreController->ConfirmPendingPurchase(record);
}

void IAPManager::StartCompletion(Completion completion)
{
    StartCoroutine(CompletePurchase(std::move(completion)));
}

Engine::Coroutine IAPManager::CompletePurchase(Completion completion)
{
    // Waits a frame so that neither listeners nor the callback run inside the call that ended the
    // purchase; InitiatePurchase, for one, returns before its callback is called.
    co_await Engine::NextFrame{};
    try
    {
        if (!completion.Signal.empty())
            SignalLoadingPopup(completion.Signal);
        // Iterates over a copy, because a listener may add or remove listeners while it is called.
        // The search in m_Listeners skips one that an earlier listener has removed, whose pointer
        // may no longer be valid; one added meanwhile is not called.
        const std::vector<IIAPListener*> listeners = m_Listeners;
        for (IIAPListener* listener : listeners)
            if (std::find(m_Listeners.begin(), m_Listeners.end(), listener) != m_Listeners.end() &&
                listener->ProductID() == completion.Product)
                listener->OnPurchaseComplete(completion.Success, completion.Grants);
        if (completion.Callback)
        {
            // Moved to a local so that the callback and all it captured are released at the end of
            // this block, not after the wait for the popup below.
            PurchaseCallback callback = std::move(completion.Callback);
            callback(completion.Success, completion.Grants);
        }
        if (!completion.Success)
        {
            // The failure popup shares the waiting popup's layer, which refuses a push while that popup
            // is still closing; and it never replaces another purchase's waiting popup.
            const float until = Engine::Time::GetUnscaledTime() + LOADING_CLOSE_WAIT;
            // Bounded by LOADING_CLOSE_WAIT, so a popup that never closes delays the failure
            // message but cannot block it for good.
            while (LoadingPopupShown() && Engine::Time::GetUnscaledTime() < until)
                co_await Engine::NextFrame{};
            // m_Asked is read after the wait, since a new purchase may have started in the
            // meantime. ShowFailure is false for a purchase refused because another was open and
            // for one still pending.
            if (completion.ShowFailure && !m_Asked)
                if (ScreenManager* screens = ScreenManager::Instance())
                    screens->ShowOkPopup(LocalizationManager::Get(PURCHASE_FAILED_TITLE),
                                         LocalizationManager::Get(PURCHASE_FAILED_DESC), nullptr, false);
            co_return;
        }
        // Reached only on success; failures have returned above and are not reported.
        Report(completion.Product, completion.Grants);
    }
    catch (const std::exception& failure)
    {
        Engine::Debug::LogException(failure);
        QSDK::Plugin::CallQSDKFunction(std::string(GameDebug::COMMAND_STRATA_WARNING),
                                       "IAPManager::CompletePurchase", failure.what());
    }
}

void IAPManager::Report(const ::ProductID& id, const QSDK::JSONNode& grants)
{
    try
    {
        // A piggy bank grant is reported with its own premium count: {"PiggyBankPurchase":
        // {"PremiumCount": 500}} sends 500 where an ordinary purchase sends -1. The loop stops at
        // the first one, so the purchase is reported once.
        bool piggyBank = false;
        const std::int64_t count = grants != nullptr && grants.IsArray() ? grants.GetChildCount() : 0;
        for (std::int64_t i = 0; i < count && !piggyBank; ++i)
        {
            const QSDK::JSONNode grant = grants.Get(i);
            if (grant.IsObject() && grant.HasKey("PiggyBankPurchase"))
            {
                piggyBank = true;
                AnalyticsManager::IAPPurchased(id.Bare(),
                                               grant.Get({"PiggyBankPurchase", "PremiumCount"}).GetLong(), -1,
                                               -1, -1, false, false);
            }
        }
        const std::string item = Catalog::GetProduct(id)->ItemID();
        const bool goldDrop = Catalog::ItemsData().Get({item, "Type"}).GetString() == "GoldDrop";
        // A piggy bank has been reported already, and an item of type "GoldDrop" is left out of
        // this report.
        if (!goldDrop && !piggyBank)
            AnalyticsManager::IAPPurchased(id.Bare(), -1, -1, -1, -1, false, false);
    }
    catch (const std::exception& failure)
    {
        Engine::Debug::LogException(failure);
    }
    // A separate try block, so that an exception in the analytics above does not prevent the
    // attribution report.
    try
    {
        if (m_LastPurchase)
            Services::Attribution::InAppPurchase({ProductID(m_LastPurchase->ProductId).ID(),
                                                  m_LastPurchase->OrderId, m_LastPurchase->PurchaseTime,
                                                  false});
    }
    catch (const std::exception& failure)
    {
        Engine::Debug::LogException(failure);
    }
}

void IAPManager::SetOutcome(OutcomeKind kind, const ::ProductID& id, std::string reason)
{
    // The serial grows with each outcome, so a reader can tell two equal ones apart: the same
    // product failing twice for the same reason gives, say, 4 and then 5.
    m_LastOutcome = {kind, id, std::move(reason), m_LastOutcome.Serial + 1};
}

void IAPManager::Restore()
{
    // Null until OnInitialized has run, so a restore asked for earlier only logs a warning.
    // Restored orders are not handled in the callback, which just logs the result.
    if (m_GooglePlayExtensions == nullptr)
    {
        Engine::Debug::LogWarning("IAPManager: the store is not initialised; nothing to restore");
        return;
    }
    m_GooglePlayExtensions->RestoreTransactions(
        [](bool success)
        { Engine::Debug::Log(std::string("Transactions restored. ") + (success ? "True" : "False")); });
}

void IAPManager::SimulateOffline()
{
    StartCoroutine(Outage());
}

Engine::Coroutine IAPManager::Outage()
{
    // While this is set, Initialized is false although the controller is kept, so the store needs
    // no new start afterwards.
    m_SimulateOffline = true;
    co_await Engine::WaitForSeconds{OUTAGE_SECONDS};
    m_SimulateOffline = false;
    // Raises the same event as the real start, so its handlers learn that the store is available
    // again; queued records are picked up by Update.
    EventManager::Raise(GameEvents::IAPSystemInitialized());
}
