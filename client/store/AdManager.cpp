/*
 * Shows rewarded videos and pays their rewards, loads banners, and asks for tracking consent.
 * ShowAd leads through DoShowAd and OnTrackingRequestComplete to OnAdReady, which starts the
 * video; the SDK's callbacks, delivered from Update, then meet in HandleRewardVideoCompleted,
 * which normally pays once the video has both rewarded and closed. The pending, rewarded and
 * closed flags describe one video at a time and are reset before the next. The consent prompt is a
 * separate flow: once the player agrees, it parks its continuation in a member that Update runs.
 */
#include "store/AdManager.h"

#include "audio/AudioManagerBehaviour.h"
#include "boot/BuildConfig.h"
#include "boot/GameManager.h"
#include "core/GameEvents/BootEvents.h"
#include "core/ServerTime.h"
#include "core/StringExtension.h"
#include "platform/Analytics.h"
#include "platform/AnalyticsManager.h"
#include "qsdk/Plugin.h"
#include "store/SupportItemsManager.h"
#include "store/TapjoyManager.h"
#include "ui/LoadingPopup.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenBase.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenInitInfo.h"
#include "ui/ScreenManager.h"

#include "Services/TrackingConsent.h"

#include "Engine/Application.h"
#include "Engine/Debug.h"
#include "Engine/PlayerPrefs.h"
#include "Engine/Resources.h"

#include <algorithm>
#include <memory>

namespace
{
using Services::RewardedVideo;

// A missing key, a node that is no object and a value that is no boolean all read as false, so a
// switch is on only where tuning holds a real true.
bool BoolKey(const QSDK::JSONNode& node, std::string_view key)
{
    if (!node.IsObject() || !node.HasKey(key))
        return false;
    const QSDK::JSONNode value = node.Get(key);
    return value.IsBool() && value.GetBool();
}

// A field-by-field copy: a field added to the SDK's record reaches analytics only once it is
// copied here too.
AnalyticsManager::ImpressionData ToAnalytics(const RewardedVideo::ImpressionData& data)
{
    AnalyticsManager::ImpressionData out;
    out.AdUnit = data.AdUnit;
    out.AdNetwork = data.AdNetwork;
    out.InstanceName = data.InstanceName;
    out.InstanceId = data.InstanceId;
    out.Country = data.Country;
    out.Placement = data.Placement;
    out.Revenue = data.Revenue;
    out.Precision = data.Precision;
    out.AbGroup = data.AbGroup;
    out.SegmentName = data.SegmentName;
    out.LifetimeRevenue = data.LifetimeRevenue;
    out.AuctionId = data.AuctionId;
    return out;
}

void Log(const std::string& line)
{
    Engine::Debug::Log("AdManager: " + line);
}
} // namespace

// ---- the static entry points -----------------------------------------------------------------------

bool AdManager::ShowDeviceTrackingPrompt()
{
    QSDK::JSONNode request = GameManager::GetTuning("ads").Get("TrackingRequest");
    // TrackingRequest may be a plain boolean or an object. The object needs both Enabled and
    // Bootflow here, while ShowTrackingPopup needs Enabled without Bootflow, so one tuning never
    // serves both prompts.
    const bool enabled =
        request.IsBool() ? request.GetBool() : BoolKey(request, "Enabled") && BoolKey(request, "Bootflow");
    if (!enabled)
        return false;
    // No pre-prompt is shown on this path; it is reported as agreed to.
    AnalyticsManager::IdfaPromptPreDialogResults(true);
    // A count of 1 or more makes ShowTrackingPopup refuse, so a player asked here is not asked
    // again there.
    Engine::PlayerPrefs::SetInt(AD_MANAGER_TRACKING_APPROVED_COUNT,
                                Engine::PlayerPrefs::GetInt(AD_MANAGER_TRACKING_APPROVED_COUNT, 0) + 1);
    AnalyticsManager::IdfaPromptPresent();
    // On this platform the request is never answered.
    Services::TrackingConsent::RequestAuthorization(
        [](Services::TrackingConsent::Status status)
        { AnalyticsManager::IdfaPromptResults(static_cast<int>(status)); });
    return true;
}

bool AdManager::IsLiveBuild(const std::string& liveVersion, const std::string& appVersion)
{
    const auto numbers = [](const std::string& version)
    {
        // A part that is empty, not all digits or longer than 17 characters counts as 0, which
        // also keeps stoll from throwing: "1.2b.30" gives 1, 0, 30.
        std::vector<long long> out;
        std::size_t start = 0;
        while (start <= version.size())
        {
            const std::size_t dot = version.find('.', start);
            const std::string part =
                version.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
            long long value = 0;
            bool digits = !part.empty();
            for (const char c : part)
                digits = digits && c >= '0' && c <= '9';
            if (digits && part.size() < 18)
                value = std::stoll(part);
            out.push_back(value);
            if (dot == std::string::npos)
                break;
            start = dot + 1;
        }
        return out;
    };
    const std::vector<long long> live = numbers(liveVersion);
    const std::vector<long long> app = numbers(appVersion);
    for (std::size_t i = 0; i < std::max(live.size(), app.size()); ++i)
    {
        const long long l = i < live.size() ? live[i] : 0;
        const long long a = i < app.size() ? app[i] : 0;
        if (l < a)
            return false;
    }
    return true;
}

// Returns false, without calling onFinished, when no prompt is due, so the caller has to carry on
// by itself. On true the prompt is under way and onFinished is left to it: it runs at once when
// the player declines, and from Update when the player agrees.
bool AdManager::ShowTrackingPopup(std::function<void()> onFinished)
{
    const QSDK::JSONNode request = GameManager::GetTuning("ads").Get("TrackingRequest");
    if (!BoolKey(request, "Enabled") || BoolKey(request, "Bootflow"))
        return false;
    const QSDK::JSONNode liveVersion = request.Get("LiveVersion");
    // Only a live build has to meet the quest minimum and may show the in-game pre-prompt. Any
    // other build needs 0 quests and goes straight to the platform's request.
    const bool live = IsLiveBuild(liveVersion.IsString() ? liveVersion.GetString() : std::string(),
                                  Engine::Application::GetVersion());
    // Any status but NotDetermined means the question is settled, so there is nothing left to ask.
    if (Services::TrackingConsent::GetStatus() != Services::TrackingConsent::Status::NotDetermined)
        return false;
    const QSDK::JSONNode minQuests = request.Get("MinCompletedQuests");
    const long long needed = live && minQuests.IsNumber() ? static_cast<long long>(minQuests.GetDouble()) : 0;
    if (QSDK::Plugin::CallQSDKFunction("GetAllMapQuestsCount").GetLong() < needed)
        return false;
    if (Engine::PlayerPrefs::GetInt(AD_MANAGER_TRACKING_APPROVED_COUNT, 0) >= 1)
        return false;
    const std::string last = Engine::PlayerPrefs::GetString(AD_MANAGER_TRACKING_REQUEST_TIME, "0");
    long long lastTicks = 0;
    try
    {
        // The ticks are stored as text because they do not fit an int preference. Text that does
        // not parse counts as 0, as if the player had never been asked.
        lastTicks = std::stoll(last);
    }
    catch (const std::exception&)
    {
        lastTicks = 0;
    }
    const long long nowTicks = ServerTime::Now().TicksSinceEpoch();
    const QSDK::JSONNode between = request.Get("TimeBetweenRequests");
    const long long wait = between.IsNumber() ? static_cast<long long>(between.GetDouble()) : 0;
    // There are 10,000,000 ticks to a second, and the division drops the fraction. With a wait of
    // 3600, a gap of 35,999,999,999 ticks gives 3599 and is refused, while 36,000,000,000 gives
    // 3600 and passes.
    if ((nowTicks - lastTicks) / 10'000'000LL < wait)
        return false;
    // Stored before the player answers, so a declined prompt starts the waiting time as well.
    Engine::PlayerPrefs::SetString(AD_MANAGER_TRACKING_REQUEST_TIME, std::to_string(nowTicks));

    auto answer = [onFinished](bool agreed)
    {
        AnalyticsManager::IdfaPromptPreDialogResults(agreed);
        if (!agreed)
        {
            // After a refusal the platform is not asked and the approved count stays as it was, so
            // the pre-prompt can come up again once the waiting time is over.
            if (onFinished)
                onFinished();
            return;
        }
        Engine::PlayerPrefs::SetInt(AD_MANAGER_TRACKING_APPROVED_COUNT,
                                    Engine::PlayerPrefs::GetInt(AD_MANAGER_TRACKING_APPROVED_COUNT, 0) + 1);
        // The continuation runs once: after the platform's answer, or when the wait times out (this
        // platform never answers).
        auto finished = std::make_shared<bool>(false);
        // Both the popup's and the platform's callback hold a copy of finish, so the flag sits
        // behind a shared pointer: whichever comes first sets it for both.
        auto finish = [finished, onFinished]
        {
            if (*finished)
                return;
            *finished = true;
            // The continuation is parked for Update, which also signals the loading popup. A
            // missing onFinished is replaced by a function that does nothing, because Update tests
            // the member and would otherwise not send the signal.
            if (AdManager* manager = Instance())
                manager->m_PostTrackingRequestCallback = onFinished ? onFinished : [] {};
        };
        if (ScreenManager* screens = ScreenManager::Instance())
            screens->ShowLoadingPopup(
                {std::string("WaitForSignal"), std::string(AD_MANAGER_TRACKING_LOADING_COMPLETE_SIGNAL),
                 std::string("TimeOut"), TRACKING_ANSWER_TIMEOUT, std::string("OnComplete"),
                 std::function<void(bool)>(
                     [finish](bool timedOut)
                     {
                         // Without a timeout there is nothing to do: the signal that ends the wait
                         // is sent by Update, after finish has already run.
                         if (timedOut)
                         {
                             Log("the platform did not answer the tracking request in time");
                             finish();
                         }
                     })});
        AnalyticsManager::IdfaPromptPresent();
        Services::TrackingConsent::RequestAuthorization(
            [finish](Services::TrackingConsent::Status status)
            {
                AnalyticsManager::IdfaPromptResults(static_cast<int>(status));
                finish();
            });
    };
    if (live && BoolKey(request, "ShowInGamePrompt"))
    {
        AnalyticsManager::IdfaPromptPreDialogPresent();
        ScreenIDObject* popup = nullptr;
        if (AdManager* manager = Instance())
        {
            // Loaded on first use and kept on the manager for later prompts.
            if (manager->m_TrackingRequestDisplay == nullptr)
                manager->m_TrackingRequestDisplay =
                    Engine::Resources::Load<ScreenIDObject>("ui/ids/TrackingRequestPopup");
            popup = manager->m_TrackingRequestDisplay;
        }
        if (popup != nullptr)
        {
            popup->Show(ScreenInitInfo{std::function<void(bool)>(answer)});
            return true;
        }
        Log("there is no tracking pre-prompt to show; the platform is asked at once");
    }
    // Going without the pre-prompt counts as agreement, so the approved count rises here too.
    answer(true);
    return true;
}

Engine::Coroutine AdManager::LoadAssets()
{
    Instance();
    // The offerwall and the support items start with the rewarded videos, before the cold boot.
    SupportItemsManager::Instance();
    TapjoyManager::Instance();
    // The co_await is what makes this function a coroutine; it gives up one frame after the
    // managers have been fetched.
    co_await Engine::NextFrame{};
}

bool AdManager::IsRewardedVideoAvailable()
{
    return RewardedVideo::IsRewardedVideoAvailable();
}

// Without a manager nothing is shown and the success callback is dropped uncalled.
void AdManager::ShowAd(SuccessCallback successCallback, const std::string& placementName)
{
    if (AdManager* manager = Instance())
        manager->DoShowAd(std::move(successCallback), placementName);
}

// Runs the continuation before it returns, so DoShowAd goes on to the video within the same call.
void AdManager::HandleTrackingRequest(const std::function<void()>& onFinished)
{
    if (onFinished)
        onFinished();
}

void AdManager::BlockVideos(bool block)
{
    if (AdManager* manager = Instance())
    {
        manager->m_BlockVideos = block;
        // The listener is told the opposite of the argument: BlockVideos(true) reports videos as
        // unavailable.
        if (manager->onRewardedVideoAvailabilityChangedEvent)
            manager->onRewardedVideoAvailabilityChangedEvent(!block);
    }
}

// The flag makes OnTrackingRequestComplete open the loading popup even when a video is ready. It
// stays set until ClearLoadFailureTest runs or no loading popup can be found.
void AdManager::DEBUG_ForceNextVideoAdLoadFailure()
{
    if (AdManager* manager = Instance())
        manager->m_ForceLoadFailure = true;
}

void AdManager::DEBUG_SimulateAdLoadingPopupFailure()
{
    AdManager* manager = Instance();
    if (manager == nullptr)
        return;
    if (manager->m_VideoAdLoadingPopup == nullptr)
        manager->m_VideoAdLoadingPopup =
            Engine::Resources::Load<ScreenIDObject>("ui/ids/VideoAdLoadingPopup");
    if (manager->m_VideoAdLoadingPopup == nullptr)
        return;
    const ScreenBase* popup = manager->m_VideoAdLoadingPopup->Reference();
    // A popup that is already on screen is left alone, and the failure flag is not set for it.
    if (popup != nullptr && popup->IsPushed())
        return;
    // Set before the popup is shown, so that a popup asking IsLoadFailureTest as it opens already
    // gets true.
    manager->m_ForceLoadFailure = true;
    manager->m_VideoAdLoadingPopup->Show(
        ScreenInitInfo{std::string("PlacementName"), std::string("Test Ad Load Failure")});
}

bool AdManager::IsLoadFailureTest()
{
    // Looks only at the manager that exists; with none, no test is running.
    const AdManager* manager = ExistingInstance();
    return manager != nullptr && manager->m_ForceLoadFailure;
}

void AdManager::ClearLoadFailureTest()
{
    if (AdManager* manager = ExistingInstance())
        manager->m_ForceLoadFailure = false;
}

// The recorded id decides whether there is anything to do. HideBannerAd keeps it, so asking for
// the same placement after hiding loads nothing new, while another placement first destroys the
// old banner.
void AdManager::PreloadBannerAd(const std::string& placementId)
{
    if (placementId == bannerAdPlacementId)
    {
        if (loggingEnabled && vantor::game::BuildConfig::IsDevBuild())
            Log("the banner of " + placementId + " is loaded already");
        return;
    }
    DestroyBannerAd();
    // Set after DestroyBannerAd, which clears the id, and before LoadBanner, so that a failed load
    // clears the new id and not the other way round.
    bannerAdPlacementId = placementId;
    if (loggingEnabled)
        Log("loading the banner of " + placementId);
    RewardedVideo::LoadBanner(placementId);
}

void AdManager::HideBannerAd()
{
    RewardedVideo::HideBanner();
    isBannerAdVisible = false;
}

void AdManager::DestroyBannerAd()
{
    RewardedVideo::DestroyBanner();
    bannerAdPlacementId.clear();
}

void AdManager::ValidateIntegration()
{
    RewardedVideo::ValidateIntegration();
}

// A popup set here takes the place of the one that would be loaded from the resources on first
// need.
void AdManager::SetVideoAdLoadingPopup(ScreenIDObject* screenID)
{
    m_VideoAdLoadingPopup = screenID;
}

// ---- lifecycle ---------------------------------------------------------------------------------------

void AdManager::Awake()
{
    // Old handles go first, so a repeated Awake does not leave the manager hearing each event
    // twice.
    for (EventManager::EventListenerHandle& handle : m_Handles)
        handle.Remove();
    m_Handles.clear();
    m_Handles.push_back(
        EventManager::AddListener<GameEvents::ColdBootCompleteEvent>(this, &AdManager::OnColdBootComplete));
    m_Handles.push_back(
        EventManager::AddListener<GameEvents::WarmBootCompleteEvent>(this, &AdManager::OnWarmBootComplete));
    m_Handles.push_back(EventManager::AddListener<GameEvents::PostColdBootCompleteEvent>(
        this, &AdManager::OnPostColdBootComplete));
    // Registered at once rather than at Start: a video shown in the manager's first frame must not
    // lose its callbacks.
    RegisterCallbacks();
}

void AdManager::Start() {}

void AdManager::RegisterCallbacks()
{
    // The SDK outlives any one manager: each callback finds the manager of the moment.
    auto with = [](auto member)
    {
        // Wraps a member function so that it runs on the manager existing at the time of the call;
        // a callback that arrives while there is none is dropped.
        return [member](const auto&... args)
        {
            if (AdManager* manager = ExistingInstance())
                (manager->*member)(args...);
        };
    };
    RewardedVideo::Listener listener;
    listener.Opened = with(&AdManager::OnRewardedVideoOpened);
    listener.Closed = with(&AdManager::OnRewardedVideoClosed);
    listener.AvailabilityChanged = with(&AdManager::OnRewardedVideoAvailabilityChanged);
    listener.Rewarded = with(&AdManager::OnRewardedVideoRewarded);
    listener.ShowFailed = with(&AdManager::OnRewardedVideoShowFailed);
    listener.ImpressionSucceeded = with(&AdManager::OnImpressionSucceeded);
    listener.BannerLoaded = []
    {
        // A banner is hidden as soon as it has loaded, so preloading does not put it on screen.
        isBannerAdVisible = false;
        RewardedVideo::HideBanner();
    };
    // Forgetting the id lets PreloadBannerAd try the same placement again instead of taking it for
    // loaded.
    listener.BannerLoadFailed = [](const RewardedVideo::Error&) { bannerAdPlacementId.clear(); };
    RewardedVideo::SetListener(std::move(listener));
}

void AdManager::Update()
{
    RewardedVideo::DeliverCallbacks();
    if (m_PostTrackingRequestCallback)
    {
        // The continuation is moved out and the member cleared before the call, so a continuation
        // that parks a new one does not have it wiped afterwards. The explicit nullptr is needed
        // because a moved-from std::function may still hold something.
        std::function<void()> continuation = std::move(m_PostTrackingRequestCallback);
        m_PostTrackingRequestCallback = nullptr;
        // Ends the loading popup's wait before the continuation runs, so the game does not go on
        // behind it.
        LoadingPopup::SignalShown(AD_MANAGER_TRACKING_LOADING_COMPLETE_SIGNAL);
        continuation();
    }
}

void AdManager::OnApplicationPause(bool paused)
{
    RewardedVideo::OnApplicationPause(paused);
}

void AdManager::OnDestroy()
{
    // Only the event handles need removing: the SDK's listener holds no pointer to this manager
    // and may stay set.
    for (EventManager::EventListenerHandle& handle : m_Handles)
        handle.Remove();
    m_Handles.clear();
}

void AdManager::OnColdBootComplete(const GameEvents::ColdBootCompleteEvent&)
{
    // Consent, metadata and user id are set before Init, so the SDK has them when it starts.
    RewardedVideo::SetConsent(true);
    RewardedVideo::SetMetaData("do_not_sell", "false");
    RewardedVideo::SetUserId(Analytics::GetUserId());
    // The key goes to the SDK only.
    RewardedVideo::Init(vantor::game::BuildConfig::AdMediationAppKey());
    if (vantor::game::BuildConfig::IsDevBuild())
        RewardedVideo::ValidateIntegration();
}

// ---- showing a video ---------------------------------------------------------------------------------

void AdManager::DoShowAd(SuccessCallback successCallback, const std::string& placementName)
{
    // There is room for one request: a later call replaces the callback and the placement, which
    // the SDK callbacks read when they report and pay.
    rewardedVideoAdSuccessCallback = std::move(successCallback);
    m_CurrentPlacement = placementName;
    const QSDK::JSONNode disabled = GameManager::GetTuning("game").Get("disable_ads");
    if (!BoolKey(disabled, "enabled"))
    {
        HandleTrackingRequest([this] { OnTrackingRequestComplete(); });
        return;
    }
    const bool showPopup = BoolKey(disabled, "show_popup");
    // Kept in a member because the popup's OK handler reads it after this method has returned.
    m_GrantDisabledAdRewards = BoolKey(disabled, "grant_rewards");
    Log("ads are disabled; placement " + placementName +
        (m_GrantDisabledAdRewards ? " is granted" : " gets nothing"));
    if (showPopup)
    {
        std::string title;
        std::string body = LocalizationManager::Get("DISABLED_ADS_NO_GRANT");
        if (m_GrantDisabledAdRewards)
        {
            if (placementName == "vid_mult")
            {
                title = LocalizationManager::Get("AD_APOLOGY_vid_mult_TITLE");
                body = LocalizationManager::Get("DISABLED_ADS_GRANT_BOOST");
            }
            else if (placementName == "offline_earnings" || placementName == "vip")
            {
                // For "offline_earnings" the title key becomes
                // "AD_APOLOGY_offline_earnings_TITLE"; both placements share one body text.
                title = LocalizationManager::Get("AD_APOLOGY_" + placementName + "_TITLE");
                body = StringExtension::FormatSafe(LocalizationManager::Get("DISABLED_ADS_GRANT_REGULAR"),
                                                   std::string("Regular"));
            }
            else if (placementName == "cleaning_service")
            {
                title = LocalizationManager::Get("AD_APOLOGY_cleaning_service_TITLE");
                body = LocalizationManager::Get("DISABLED_ADS_ACTIVATE_CLEANING_SERVICE");
            }
        }
        if (ScreenManager* screens = ScreenManager::Instance())
        {
            // The popup can outlive the manager, so its handler holds a weak reference and does
            // nothing once the manager is gone.
            const Engine::WeakRef<AdManager> self = this;
            screens->ShowOkPopup(
                title, body,
                [self]
                {
                    if (AdManager* manager = self.Get())
                        manager->DisabledAdsPopupOnOk();
                },
                true);
        }
        return;
    }
    // Reached only when no popup is wanted: the reward is then paid at once, whereas with a popup
    // it waits for the OK.
    if (m_GrantDisabledAdRewards && rewardedVideoAdSuccessCallback)
        rewardedVideoAdSuccessCallback(std::string());
}

void AdManager::DisabledAdsPopupOnOk()
{
    if (m_GrantDisabledAdRewards && rewardedVideoAdSuccessCallback)
        rewardedVideoAdSuccessCallback(std::string());
}

// Starts the video if one is ready, else leaves the waiting to the loading popup, which reports
// back through the two callbacks handed to it.
void AdManager::OnTrackingRequestComplete()
{
    if (!m_ForceLoadFailure && IsRewardedVideoAvailable())
    {
        OnAdReady();
        return;
    }
    if (m_VideoAdLoadingPopup == nullptr)
        m_VideoAdLoadingPopup = Engine::Resources::Load<ScreenIDObject>("ui/ids/VideoAdLoadingPopup");
    if (m_VideoAdLoadingPopup == nullptr)
    {
        Log("no video is ready for " + m_CurrentPlacement + " and there is no loading popup to wait in");
        // The request ends here, so the test flag is dropped and does not force the next one to
        // fail.
        m_ForceLoadFailure = false;
        return;
    }
    // OnAdReady starts the video that has arrived. OnCrossPromoShown passes its flag on to
    // HandleRewardVideoCompleted, where true pays without any callback from the SDK.
    const Engine::WeakRef<AdManager> self = this;
    m_VideoAdLoadingPopup->Show(ScreenInitInfo{std::string("OnAdReady"),
                                               std::function<void()>(
                                                   [self]
                                                   {
                                                       if (AdManager* manager = self.Get())
                                                           manager->OnAdReady();
                                                   }),
                                               std::string("OnCrossPromoShown"),
                                               std::function<void(bool)>(
                                                   [self](bool forced)
                                                   {
                                                       if (AdManager* manager = self.Get())
                                                           manager->HandleRewardVideoCompleted(forced);
                                                   }),
                                               std::string("PlacementName"), m_CurrentPlacement});
}

void AdManager::OnAdReady()
{
    // A new video starts from nothing: an earlier video's flags or record never complete this one.
    m_RewardedVideoAdRewardedEventReceived = false;
    m_RewardedVideoAdClosedEventReceived = false;
    m_AwardPlacement.reset();
    // Has to be set before ShowRewardedVideo, because rewarded and closed callbacks are ignored
    // while it is false.
    m_ShowPending = true;
    m_OptimisticRewardsEnabled = BoolKey(GameManager::GetTuning("game").Get("optimistic_rewards"), "enabled");
    // The pending reward is recorded before the video starts; HandleRewardVideoCompleted clears it
    // when the video completes.
    if (m_OptimisticRewardsEnabled)
        QSDK::Plugin::CallQSDKFunction("CommandSetPendingOptimisticReward", m_CurrentPlacement);
    AnalyticsManager::RewardedVideoStart(m_CurrentPlacement);
    RewardedVideo::ShowRewardedVideo(m_CurrentPlacement);
}

// ---- the SDK's callbacks -----------------------------------------------------------------------------

void AdManager::OnRewardedVideoOpened()
{
    AudioManagerBehaviour::Suspend();
}

void AdManager::OnRewardedVideoClosed()
{
    // The sound comes back before any of the checks, so a close that is then ignored does not
    // leave the game silent.
    AudioManagerBehaviour::Resume();
    if (!m_ShowPending)
    {
        Log("a closed callback with no video showing is ignored");
        return;
    }
    if (m_RewardedVideoAdClosedEventReceived)
    {
        Log("a second closed callback for the video of " + m_CurrentPlacement + " is ignored");
        return;
    }
    m_RewardedVideoAdClosedEventReceived = true;
    // Closing alone pays nothing. If the reward has not come yet, this call returns early and
    // m_ShowPending stays set, so a rewarded callback that follows the close can still complete
    // the video.
    HandleRewardVideoCompleted(false);
}

void AdManager::OnRewardedVideoRewarded(const RewardedVideo::Placement& placement)
{
    if (!m_ShowPending)
    {
        Log("a rewarded callback for " + placement.PlacementName + " with no video showing is ignored");
        return;
    }
    if (m_RewardedVideoAdRewardedEventReceived)
    {
        Log("a second rewarded callback for the video of " + m_CurrentPlacement + " is ignored");
        return;
    }
    // Stored before the completion call, which takes the placement to pay from this record and
    // then discards it.
    m_AwardPlacement = placement;
    m_RewardedVideoAdRewardedEventReceived = true;
    HandleRewardVideoCompleted(false);
}

void AdManager::OnRewardedVideoShowFailed(const RewardedVideo::Error& error)
{
    // The failure is reported to analytics in either case, even when the player still gets the
    // reward.
    AnalyticsManager::RewardedVideoFailed(m_CurrentPlacement);
    if (m_ShowPending && m_RewardedVideoAdRewardedEventReceived)
    {
        // The video paid out before the SDK gave up on it: the player is owed the reward.
        Log("the video of " + m_CurrentPlacement + " failed after it paid out (" + error.Description +
            "); it completes");
        // Completion needs both flags, so the failure stands in for the close. A closed callback
        // that still follows is ignored, as the video is no longer pending by then.
        m_RewardedVideoAdClosedEventReceived = true;
        HandleRewardVideoCompleted(false);
        return;
    }
    Log("the video of " + m_CurrentPlacement + " failed to show: " + error.Description);
    // Nothing of this video may complete a later one.
    m_ShowPending = false;
    m_RewardedVideoAdRewardedEventReceived = false;
    m_RewardedVideoAdClosedEventReceived = false;
}

void AdManager::OnRewardedVideoAvailabilityChanged(bool available)
{
    if (onRewardedVideoAvailabilityChangedEvent)
        onRewardedVideoAvailabilityChangedEvent(available);
}

void AdManager::OnImpressionSucceeded(const RewardedVideo::ImpressionData& data)
{
    AnalyticsManager::VideoImpressionSuccess(m_CurrentPlacement, ToAnalytics(data));
}

// Both the rewarded and the closed callback call this, in whichever order they come: the first
// finds the other flag unset and returns, the second pays. A forced completion skips the test.
void AdManager::HandleRewardVideoCompleted(bool forceComplete)
{
    if (!forceComplete && !(m_RewardedVideoAdRewardedEventReceived && m_RewardedVideoAdClosedEventReceived))
        return;
    // With no record for this video (a cross promotion stood in), the current placement is the one paid.
    const std::string placement = m_AwardPlacement ? m_AwardPlacement->PlacementName : m_CurrentPlacement;
    // The paid mark goes first, while the pending reward it marks still exists.
    if (m_UseServerCallback)
        QSDK::Plugin::CallQSDKFunction("CommandAddOptimisticRewards", placement);
    // This follows the setting read when the video started, so a tuning change during the video
    // does not leave its pending reward behind.
    if (m_OptimisticRewardsEnabled)
        QSDK::Plugin::CallQSDKFunction("CommandClearPendingOptimisticRewards");
    // All state of the video is reset before the callback runs. A callback that starts the next
    // video sets these flags again through OnAdReady, and a reset after it would make that video's
    // callbacks look stray.
    m_RewardedVideoAdRewardedEventReceived = false;
    m_RewardedVideoAdClosedEventReceived = false;
    m_ShowPending = false;
    m_AwardPlacement.reset();
    // A copy: the callback may start the next video, which replaces it.
    SuccessCallback callback = rewardedVideoAdSuccessCallback;
    // The callback gets the placement that was paid, copied above before the record was discarded.
    if (callback)
        callback(placement);
}
