/*
 * Connects the offerwall SDK, opens the wall behind a loading popup and, in client mode, collects
 * what was earned. The SDK's callbacks come in through RegisterCallbacks; m_OfferWallLoading tells
 * them whether an opening is still awaited. Client-mode rewards go from Check through Claim and
 * PostClaim to OnClaimPosted and then the popup, with Update starting each check when it is due.
 * In server-to-server mode that loop is not started and SupportItemsManager is asked instead.
 */
#include "store/TapjoyManager.h"

#include "audio/AudioManagerBehaviour.h"
#include "boot/BuildConfig.h"
#include "boot/GameManager.h"
#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/SimulationEvents.h"
#include "core/GameEvents/StoreEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "core/StringExtension.h"
#include "platform/AnalyticsManager.h"
#include "qsdk/Plugin.h"
#include "qsdk/QSDKStrataRequest.h"
#include "store/SupportItemsManager.h"
#include "ui/LoadingPopup.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenBase.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"

#include "Services/Offerwall.h"

#include "Engine/Debug.h"
#include "Engine/Time.h"

#include <unordered_map>

namespace
{
using Services::Offerwall;

void Log(const std::string& line)
{
    Engine::Debug::Log("TapjoyManager: " + line);
}

// Gives 0 when the premium is not a number and cuts off fractions.
std::int64_t PendingPremium(const QSDK::JSONNode& rewards)
{
    const QSDK::JSONNode premium = rewards.Get("Currency").Get("Premium");
    return premium.IsNumber() ? static_cast<std::int64_t>(premium.GetDouble()) : 0;
}
} // namespace

bool TapjoyManager::IsConnected()
{
    return Offerwall::IsConnected();
}

bool TapjoyManager::IsOfferwallAvailable(const std::string& context)
{
    return QSDK::Plugin::CallQSDKFunction("IsOfferwallAvailable", std::string(PLATFORM_ANDROID), context)
        .GetBool();
}

// Stays true from the check that found rewards until the reward popup is confirmed, so also while
// the claim is being posted.
bool TapjoyManager::AreRewardsAvailable()
{
    const TapjoyManager* manager = ExistingInstance();
    return manager != nullptr && !(manager->pendingRewards == nullptr);
}

void TapjoyManager::Awake()
{
    m_Handles.push_back(
        EventManager::AddListener<GameEvents::ColdBootCompleteEvent>(this, &TapjoyManager::OnColdBoot));
    m_Handles.push_back(EventManager::AddListener<GameEvents::PostOfflineEarnings>(
        this, &TapjoyManager::OnPostOfflineEarnings));
    RegisterCallbacks();
}

// The SDK keeps its listener: without a manager, the callbacks that need one do nothing.
void TapjoyManager::OnDestroy()
{
    for (EventManager::EventListenerHandle& handle : m_Handles)
        handle.Remove();
    m_Handles.clear();
}

void TapjoyManager::RegisterCallbacks()
{
    // The SDK outlives any one manager: each callback finds the manager of the moment.
    auto with = [](auto member)
    {
        return [member](const auto&... args)
        {
            if (TapjoyManager* manager = ExistingInstance())
                (manager->*member)(args...);
        };
    };
    Offerwall::Listener listener;
    listener.ConnectSucceeded = with(&TapjoyManager::OnConnected);
    listener.ConnectFailed = [] { Log("the offerwall did not connect"); };
    listener.ContentReady = with(&TapjoyManager::OnContentReady);
    listener.ContentShown = with(&TapjoyManager::OnContentShown);
    listener.RequestFailed = with(&TapjoyManager::OnRequestFailed);
    listener.ContentDismissed = with(&TapjoyManager::OnContentDismissed);
    Offerwall::SetListener(std::move(listener));
}

void TapjoyManager::ReadTuning()
{
    const QSDK::JSONNode value = GameManager::GetTuning("ads").Get("ServerToServer");
    m_IsServerToServer = value.IsBool() && value.GetBool();
}

void TapjoyManager::OnColdBoot(const GameEvents::ColdBootCompleteEvent&)
{
    // Read before connecting, because OnConnected chooses the delivery mode by it.
    ReadTuning();
    // The key goes to the SDK only.
    Offerwall::Connect(vantor::game::BuildConfig::TapjoySDKKey(), QSDK::Plugin::GetTeamId());
}

void TapjoyManager::OnConnected()
{
    if (!Offerwall::IsConnected())
        return;
    // Set before rewards are looked for and before the event lets waiting buttons show themselves.
    Offerwall::SetUserId(QSDK::Plugin::GetTeamId());
    if (m_IsServerToServer)
        SupportItemsManager::CheckForRewards(false, nullptr);
    else
        StartLoop();
    EventManager::Raise(GameEvents::TapjoyConnected{});
}

void TapjoyManager::ShowOfferwall()
{
    TapjoyManager* manager = Instance();
    if (manager == nullptr || !Offerwall::IsConnected())
        return;
    if (ScreenManager* screens = ScreenManager::Instance())
    {
        // The popup can outlast the manager, so its callback holds only a weak reference.
        const Engine::WeakRef<TapjoyManager> self = manager;
        screens->ShowLoadingPopup({std::string("WaitForSignal"), std::string(LOADING_COMPLETE_SIGNAL),
                                   std::string("TimeOut"), LOADING_TIMEOUT, std::string("OnComplete"),
                                   std::function<void(bool)>(
                                       [self](bool timedOut)
                                       {
                                           if (TapjoyManager* m = self.Get())
                                               m->OnLoadingComplete(timedOut);
                                       })});
    }
    // Set before the request, since OnContentReady refuses content while this is false.
    manager->m_OfferWallLoading = true;
    Offerwall::CreatePlacement(OFFERWALL_PLACEMENT_ID);
    Offerwall::RequestContent(OFFERWALL_PLACEMENT_ID);
}

void TapjoyManager::OnContentReady(const std::string& placement)
{
    if (!m_OfferWallLoading)
    {
        Log("the offerwall's content came after the wait ended; it is not shown");
        return;
    }
    // From here on the opening counts as answered: should the popup still time out before the
    // content is shown, OnLoadingComplete stays quiet.
    m_OfferWallLoading = false;
    Offerwall::ShowContent(placement);
}

void TapjoyManager::OnContentShown(const std::string&)
{
    LoadingPopup::SignalShown(LOADING_COMPLETE_SIGNAL);
    // Paired with the Resume in OnContentDismissed.
    AudioManagerBehaviour::Suspend();
}

void TapjoyManager::OnRequestFailed(const std::string&, const std::string& error)
{
    Log("the offerwall's request failed: " + error);
    // The wait has already ended, so there is no popup left to close and nothing more to tell.
    if (!m_OfferWallLoading)
        return;
    // The loading popup's end tells the player (OnLoadingComplete); it is signalled until its wait
    // ends, since a wait that has not begun yet would miss one signal.
    m_RequestFailed = true;
    LoadingPopup::SignalShown(LOADING_COMPLETE_SIGNAL);
}

// Sorts out why the loading popup ended. Content that arrived has already cleared
// m_OfferWallLoading, so nothing follows; a timeout or a failed request leads to the timeout
// popup.
void TapjoyManager::OnLoadingComplete(bool timedOut)
{
    const bool failed = m_RequestFailed;
    // Cleared before the early return, or Update would go on signalling and end the next loading
    // popup too.
    m_RequestFailed = false;
    if (!m_OfferWallLoading || !(timedOut || failed))
        return;
    if (!failed)
        Log("the offerwall's content did not come in time");
    // Content that still arrives after this is logged and dropped by OnContentReady.
    m_OfferWallLoading = false;
    ShowTimeoutPopup();
}

void TapjoyManager::ShowTimeoutPopup()
{
    // Shown once the loading popup has left its layer (Update).
    m_TimeoutPopupDue = true;
}

void TapjoyManager::ShowDueTimeoutPopup()
{
    ScreenManager* screens = ScreenManager::Instance();
    if (screens == nullptr)
    {
        m_TimeoutPopupDue = false;
        return;
    }
    const ScreenIDObject* loading = screens->LoadingID();
    const ScreenBase* popup = loading != nullptr ? loading->Reference() : nullptr;
    // The due flag stays set, so Update tries again next frame until the loading popup has gone.
    if (popup != nullptr && (popup->IsPushed() || popup->IsTransitioning()))
        return;
    m_TimeoutPopupDue = false;
    screens->ShowOkPopup(LocalizationManager::Get(TIMEOUT_POPUP_TITLE_KEY),
                         LocalizationManager::Get(TIMEOUT_POPUP_MESSAGE_KEY), nullptr, true);
}

void TapjoyManager::OnContentDismissed(const std::string&)
{
    AudioManagerBehaviour::Resume();
    // Starts the period of frequent checks; the answer in Check measures from this time.
    m_TimeOfferwallWasClosed = Engine::Time::GetTime();
    if (m_IsServerToServer)
        SupportItemsManager::CheckForRewards(false, nullptr);
    else
        StartLoop();
}

// ---- the client-mode reward loop ----------------------------------------------------------------

void TapjoyManager::StartLoop()
{
    m_LoopRunning = true;
    // Due at once: Update only holds back while the time is below m_NextCheck. Called while the
    // loop runs, this brings the next check forward.
    m_NextCheck = Engine::Time::GetTime();
}

void TapjoyManager::Update()
{
    Offerwall::DeliverCallbacks();
    if (m_RequestFailed)
        LoadingPopup::SignalShown(LOADING_COMPLETE_SIGNAL);
    if (m_TimeoutPopupDue)
        ShowDueTimeoutPopup();
    // At most one request or post is under way. A loop restarted meanwhile waits for it to end.
    if (!m_LoopRunning || m_Checking || m_Posting || Engine::Time::GetTime() < m_NextCheck)
        return;
    Check();
}

void TapjoyManager::Check()
{
    m_Checking = true;
    // Counts requests sent, whatever their answer.
    ++m_Checks;
    const Engine::WeakRef<TapjoyManager> self = this;
    QSDKStrataRequest::Call("CheckForSupportItems",
                            [self](bool success, QSDK::JSONNode response, const std::string&)
                            {
                                TapjoyManager* manager = self.Get();
                                if (manager == nullptr)
                                    return;
                                // Cleared before the answer is read, so that a failed request does
                                // not block later checks.
                                manager->m_Checking = false;
                                if (success && response.IsObject() && response.HasKey("PendingRewards"))
                                {
                                    const QSDK::JSONNode pending = response.Get("PendingRewards");
                                    // Only a node with "Currency" is kept, which the popup relies
                                    // on. Any other answer leaves earlier pending rewards as they
                                    // were.
                                    if (pending.IsObject() && pending.HasKey("Currency"))
                                        manager->pendingRewards = pending;
                                }
                                // A post that failed earlier is enough to go on, even when this
                                // check found nothing new or failed.
                                if (manager->m_PostPending || !(manager->pendingRewards == nullptr))
                                {
                                    // The claim has started: the loop ends here.
                                    manager->m_LoopRunning = false;
                                    manager->Claim();
                                    return;
                                }
                                const float sinceClose =
                                    Engine::Time::GetTime() - manager->m_TimeOfferwallWasClosed;
                                // With the wall closed at 1000, an answer at 1030 sets the next
                                // check to 1060; an answer at 1700 is past the 600 seconds and
                                // sets it to 2000. Before the first close the difference is
                                // infinite, so the long interval applies.
                                manager->m_NextCheck = Engine::Time::GetTime() +
                                                       (sinceClose > OFFERWALL_CLOSED_REWARD_CHECK_TIMEOUT
                                                            ? REWARD_CHECK_INTERVAL
                                                            : OFFERWALL_CLOSED_REWARD_CHECK_INTERVAL);
                            });
}

void TapjoyManager::Claim()
{
    // The commands are queued once per claim. After a failed post m_PostPending is still true, so
    // they are only posted again and the items are not consumed twice.
    if (!m_PostPending)
    {
        QSDK::Plugin::CallQSDKFunction("CommandGetSupportItems");
        QSDK::Plugin::CallQSDKFunction("CommandConsumeSupportItems");
        m_PostPending = true;
    }
    PostClaim();
}

void TapjoyManager::PostClaim()
{
    // Set before the call, so a completion that comes during it is not overwritten.
    m_Posting = true;
    QSDK::Plugin::StrataBulkCommandQueue_PostCommands("ClaimTapjoyRewards", "",
                                                      &TapjoyManager::OnClaimPosted);
}

void TapjoyManager::OnClaimPosted(std::int32_t isSuccess, const char*)
{
    TapjoyManager* manager = ExistingInstance();
    if (manager == nullptr)
        return;
    manager->m_Posting = false;
    if (isSuccess == 0)
    {
        // The consumed rewards are told once they reached the backend: the next check posts again.
        Log("the offerwall rewards could not be posted; they are posted again at the next check");
        // Claiming had stopped the loop, so it is started again, with the short interval however
        // long ago the wall closed.
        manager->m_LoopRunning = true;
        manager->m_NextCheck = Engine::Time::GetTime() + OFFERWALL_CLOSED_REWARD_CHECK_INTERVAL;
        return;
    }
    // The next claim may queue its commands again. The loop is not restarted here; connecting or
    // closing the wall does that.
    manager->m_PostPending = false;
    manager->ShowRewardPopup();
}

void TapjoyManager::ShowRewardPopup()
{
    const std::int64_t amount = PendingPremium(pendingRewards);
    AnalyticsManager::TapjoyOfferwallRewardsClaimed("Premium", static_cast<int>(amount));
    ScreenManager* screens = ScreenManager::Instance();
    if (screens == nullptr)
    {
        // No popup will be confirmed, so the rewards are cleared here instead.
        pendingRewards = QSDK::JSONNode();
        return;
    }
    const Engine::WeakRef<TapjoyManager> self = this;
    screens->ShowOkPopup(
        LocalizationManager::Get(REWARD_POPUP_TITLE_KEY),
        StringExtension::FormatSafe(LocalizationManager::Get(REWARD_POPUP_MESSAGE_KEY), amount),
        [self]
        {
            TapjoyManager* manager = self.Get();
            if (manager == nullptr)
                return;
            // The event takes its currencies from pendingRewards, so the node may only be cleared
            // afterwards.
            EventManager::Raise(GameEvents::ShowRewardsEvent(manager->pendingRewards.Get("Currency"), true));
            manager->pendingRewards = QSDK::JSONNode();
        },
        true);
}
