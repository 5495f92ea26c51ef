// The rewarded video manager on the game-screen fixture: the bundled scripts answer its commands, the ad
// mediation stand-in plays the videos and its callbacks arrive in later frames (one at a time where a
// test says so), and the disabled-ads popup is the bundled OK popup, read and tapped as a player does.

#include "support/GameScreenWorld.h"

#include "boot/BuildConfig.h"
#include "core/EventManager.h"
#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/OfferEvents.h"
#include "qsdk/Plugin.h"
#include "store/AdManager.h"
#include "store/VideoAdLoadingPopup.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenBase.h"
#include "ui/ScreenIDObject.h"

#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"
#include "Engine/PlayerPrefs.h"
#include "Engine/Resources.h"
#include "Engine/Time.h"

#include "Services/RewardedVideo.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace
{
namespace fs = std::filesystem;
using Services::RewardedVideo;
using Strings = std::vector<std::string>;

class AdManagerTest : public ParkTest::GameScreenWorld
{
protected:
    void SetUp() override
    {
        GameScreenWorld::SetUp();
        if (HasFatalFailure())
            return;
        RewardedVideo::Reset();
        AdManager::m_UseServerCallback = false;
        ASSERT_NE(AdManager::Instance(), nullptr);
        Script().Record({"CommandSetPendingOptimisticReward", "CommandClearPendingOptimisticRewards",
                         "CommandAddOptimisticRewards"});
        RunFrames(1);
    }
    void TearDown() override
    {
        RewardedVideo::Reset();
        AdManager::m_UseServerCallback = false;
        GameScreenWorld::TearDown();
    }
    // Replaces keys of a tuning root and has the SDK and the game read tuning again.
    void PatchTuning(const std::string& root, const nlohmann::json& patch)
    {
        const fs::path file = fs::path(PackageFolder()) / "tuning" / (root + ".json");
        nlohmann::json tuning = nlohmann::json::parse(std::ifstream(file));
        for (const auto& [key, value] : patch.items())
            tuning[key] = value;
        fs::remove(file); // it may be a link into the build's package
        std::ofstream(file) << tuning.dump(2);
        Call("RetrieveTuning");
    }
    void PatchGameTuning(const nlohmann::json& patch) { PatchTuning("game", patch); }
    // Shows a video for the placement; the callback's placements are collected in Granted().
    void Show(const std::string& placement)
    {
        AdManager::ShowAd([this](const std::string& paid) { m_Granted.push_back(paid); }, placement);
    }
    Strings Sent(const std::string& function)
    {
        Strings sent;
        for (const auto& call : Script().Calls(function))
            sent.push_back(call.m_Args.empty() ? "" : call.m_Args[0]);
        return sent;
    }
    Strings m_Granted;
};

// Each order of the SDK's two ending callbacks completes the video once, right after the second of them.
TEST_F(AdManagerTest, AVideoCompletesOnceAfterTheSecondOfRewardedAndClosed)
{
    struct Case
    {
        const char* name;
        RewardedVideo::Ending ending;
        // Callbacks delivered before the completion: opened, started, impression, ended, then the two.
        std::size_t deliveredAtCompletion;
    };
    const Case cases[] = {
        {"rewarded then closed", RewardedVideo::Ending::RewardedThenClosed, 6},
        {"closed then rewarded", RewardedVideo::Ending::ClosedThenRewarded, 6},
    };
    for (const Case& c : cases)
    {
        m_Granted.clear();
        RewardedVideo::SetManualDelivery(true);
        RewardedVideo::QueueShow({c.ending});
        Show("vip");
        std::size_t delivered = 0;
        while (RewardedVideo::DeliverNext())
        {
            ++delivered;
            EXPECT_EQ(m_Granted.size(), delivered >= c.deliveredAtCompletion ? 1u : 0u)
                << c.name << " after " << delivered << " callbacks";
        }
        EXPECT_EQ(m_Granted, Strings{"vip"}) << c.name;
        EXPECT_FALSE(AdManager::Instance()->IsShowPending()) << c.name;
    }
}

// Callbacks the SDK sends twice, out of turn or after a failure never grant a second time, and a video
// closed without a reward leaves nothing behind that completes the next one early.
TEST_F(AdManagerTest, StrayAndRepeatedCallbacksGrantNothingMore)
{
    RewardedVideo::QueueShow({RewardedVideo::Ending::ClosedWithoutReward});
    Show("vip");
    RunFrames(2);
    EXPECT_TRUE(m_Granted.empty()) << "a video closed without its reward paid out";

    // The next video: its rewarded callback alone does not complete it.
    RewardedVideo::SetManualDelivery(true);
    RewardedVideo::QueueShow({RewardedVideo::Ending::RewardedThenClosed, RewardedVideo::Impression::None});
    Show("bus_service");
    for (int i = 0; i < 4; ++i) // opened, started, ended, rewarded
        ASSERT_TRUE(RewardedVideo::DeliverNext());
    EXPECT_TRUE(m_Granted.empty()) << "the earlier video's closed flag completed this one before it closed";
    ASSERT_TRUE(RewardedVideo::DeliverNext()); // closed
    EXPECT_EQ(m_Granted, Strings{"bus_service"});

    // The SDK repeats both endings with no video showing: nothing more.
    RewardedVideo::SendStray(RewardedVideo::Stray::Rewarded, "vip");
    RewardedVideo::SendStray(RewardedVideo::Stray::Closed);
    RewardedVideo::SendStray(RewardedVideo::Stray::ShowFailed);
    while (RewardedVideo::DeliverNext())
    {
    }
    EXPECT_EQ(m_Granted, Strings{"bus_service"}) << "a callback with no video showing granted";

    // Rewarded twice within one video: one grant.
    RewardedVideo::QueueShow({RewardedVideo::Ending::RewardedThenClosed, RewardedVideo::Impression::None});
    Show("vip");
    RewardedVideo::SendStray(RewardedVideo::Stray::Rewarded, "vip");
    RewardedVideo::SendStray(RewardedVideo::Stray::Closed);
    while (RewardedVideo::DeliverNext())
    {
    }
    EXPECT_EQ(m_Granted, (Strings{"bus_service", "vip"}));

    // A show failure after the video paid out still completes it, once; a plain failure never does.
    RewardedVideo::QueueShow({RewardedVideo::Ending::RewardedThenShowFailed});
    Show("vip");
    RewardedVideo::QueueShow({RewardedVideo::Ending::ShowFailed});
    while (RewardedVideo::DeliverNext())
    {
    }
    EXPECT_EQ(m_Granted, (Strings{"bus_service", "vip", "vip"}));
    Show("vip");
    while (RewardedVideo::DeliverNext())
    {
    }
    EXPECT_EQ(m_Granted.size(), 3u) << "a failed show called back";
    EXPECT_FALSE(AdManager::Instance()->IsShowPending());
}

// Ads switched off by tuning: the popup's texts by placement, and whether the caller hears back.
TEST_F(AdManagerTest, DisabledAdsShowTheirPopupAndGrantOnlyWhenTuned)
{
    const auto L = [](const std::string& id) { return LocalizationManager::Get(id); };
    struct Case
    {
        bool showPopup;
        bool grant;
        const char* placement;
        std::string title;
        std::string body;
    };
    const std::string regular = L("DISABLED_ADS_GRANT_REGULAR");
    const std::string regularBody =
        regular.substr(0, regular.find("{0}")) + "Regular" + regular.substr(regular.find("{0}") + 3);
    const Case cases[] = {
        {true, true, "vid_mult", L("AD_APOLOGY_vid_mult_TITLE"), L("DISABLED_ADS_GRANT_BOOST")},
        {true, true, "offline_earnings", L("AD_APOLOGY_offline_earnings_TITLE"), regularBody},
        {true, true, "vip", L("AD_APOLOGY_vip_TITLE"), regularBody},
        {true, true, "cleaning_service", L("AD_APOLOGY_cleaning_service_TITLE"),
         L("DISABLED_ADS_ACTIVATE_CLEANING_SERVICE")},
        {true, true, "bus_service", "", L("DISABLED_ADS_NO_GRANT")},
        {true, false, "vip", "", L("DISABLED_ADS_NO_GRANT")},
        {true, false, "vid_mult", "", L("DISABLED_ADS_NO_GRANT")},
        {false, true, "vip", "", ""},
        {false, false, "vip", "", ""},
    };
    ASSERT_NE(regular.find("{0}"), std::string::npos);
    for (const Case& c : cases)
    {
        const std::string name =
            std::string(c.placement) + (c.showPopup ? " popup" : "") + (c.grant ? " grant" : "");
        PatchGameTuning(
            {{"disable_ads", {{"enabled", true}, {"show_popup", c.showPopup}, {"grant_rewards", c.grant}}}});
        m_Granted.clear();
        Show(c.placement);
        if (c.showPopup)
        {
            ASSERT_TRUE(UntilShown("OkPopup")) << name;
            EXPECT_EQ(TextAt("OkPopup/Title"), c.title) << name;
            EXPECT_EQ(TextAt("OkPopup/Description"), c.body) << name;
            EXPECT_TRUE(m_Granted.empty()) << name << ": granted before OK";
            ASSERT_TRUE(Tap("OkPopup/Buttons/OK")) << name;
            ASSERT_TRUE(FramesUntil(
                []
                {
                    const auto* id = Engine::Resources::Load<ScreenIDObject>("ui/ids/OkPopup");
                    const ScreenBase* popup = id != nullptr ? id->Reference() : nullptr;
                    return popup == nullptr || !popup->IsPushed();
                }))
                << name;
        }
        RunFrames(2);
        EXPECT_EQ(m_Granted, c.grant ? Strings{""} : Strings{}) << name << ": the grant carries no record";
        EXPECT_TRUE(RewardedVideo::Calls("ShowRewardedVideo").empty()) << name << ": a video played";
    }
    // Keys missing from "disable_ads" read false: videos play.
    PatchGameTuning({{"disable_ads", nlohmann::json::object()}});
    m_Granted.clear();
    Show("vip");
    RunFrames(2);
    EXPECT_EQ(m_Granted, Strings{"vip"});
}

// Optimistic rewards: the pending reward is recorded before each show and cleared once per completion;
// a failed show leaves it with the script. Off, neither command is sent.
TEST_F(AdManagerTest, OptimisticRewardsAreSetBeforeTheShowAndClearedOncePerCompletion)
{
    for (const bool on : {true, false})
    {
        PatchGameTuning({{"optimistic_rewards", {{"enabled", on}, {"show_popup", true}}}});
        Script().Clear();
        m_Granted.clear();
        RewardedVideo::SetManualDelivery(true);
        Show("vip");
        EXPECT_EQ(Sent("CommandSetPendingOptimisticReward"), on ? Strings{"\"vip\""} : Strings{});
        EXPECT_TRUE(Sent("CommandClearPendingOptimisticRewards").empty())
            << "cleared before the video paid out";
        while (RewardedVideo::DeliverNext())
        {
        }
        EXPECT_EQ(Sent("CommandClearPendingOptimisticRewards").size(), on ? 1u : 0u);

        RewardedVideo::QueueShow({RewardedVideo::Ending::ShowFailed});
        Show("vid_mult");
        while (RewardedVideo::DeliverNext())
        {
        }
        EXPECT_EQ(Sent("CommandSetPendingOptimisticReward").size(), on ? 2u : 0u);
        EXPECT_EQ(Sent("CommandClearPendingOptimisticRewards").size(), on ? 1u : 0u)
            << "a failed show cleared";
        EXPECT_EQ(m_Granted, Strings{"vip"}) << "a failed show called back";
        RewardedVideo::SetManualDelivery(false);
    }
}

// Server-callback mode tells the script which placement paid out, from the SDK's record; a completion
// forced by a cross promotion, with no record for this video, names the current placement.
TEST_F(AdManagerTest, ServerCallbackModeMarksThePaidPlacementAndAForcedCompletionNamesTheCurrentOne)
{
    AdManager::m_UseServerCallback = true;
    Show("vip");
    RunFrames(2);
    EXPECT_EQ(Sent("CommandAddOptimisticRewards"), Strings{"\"vip\""});
    EXPECT_EQ(m_Granted, Strings{"vip"});

    // The next video closes unrewarded; a cross promotion then stands in for it.
    RewardedVideo::QueueShow({RewardedVideo::Ending::ClosedWithoutReward});
    Show("bus_service");
    RunFrames(2);
    ASSERT_EQ(m_Granted.size(), 1u);
    AdManager::Instance()->HandleRewardVideoCompleted(true);
    EXPECT_EQ(Sent("CommandAddOptimisticRewards"), (Strings{"\"vip\"", "\"bus_service\""}))
        << "the earlier video's record was used";
    EXPECT_EQ(m_Granted, (Strings{"vip", "bus_service"}));
}

// The cold boot starts the SDK once, with the team id and the build configuration's key; a warm boot
// leaves it as it was.
TEST_F(AdManagerTest, TheColdBootStartsTheSdkAndAWarmBootLeavesItAsItWas)
{
    EventManager::Raise(GameEvents::ColdBootCompleteEvent{});
    EXPECT_EQ(RewardedVideo::Calls("SetConsent"), Strings{"true"});
    EXPECT_EQ(RewardedVideo::Calls("SetMetaData"), Strings{"do_not_sell=false"});
    EXPECT_EQ(RewardedVideo::Calls("SetUserId"), Strings{QSDK::Plugin::GetTeamId()});
    ASSERT_EQ(RewardedVideo::Calls("Init").size(), 1u);
    EXPECT_EQ(RewardedVideo::Calls("Init")[0], vantor::game::BuildConfig::AdMediationAppKey());
    const std::size_t calls = RewardedVideo::Calls().size();
    EventManager::Raise(GameEvents::WarmBootCompleteEvent{});
    EventManager::Raise(GameEvents::PostColdBootCompleteEvent{});
    RunFrames(1);
    EXPECT_EQ(RewardedVideo::Calls().size(), calls);
}
// The script's side of optimistic rewards: the pending reward is what the placement's popup would grant
// now, cleared once, and marked paid only for its own placement.
TEST_F(AdManagerTest, ThePendingRewardIsWhatThePopupWouldGrantAndIsClearedOnce)
{
    // The waiting VIP's offer.
    RunCommand("team['VIP'] = {'PendingReward': 1250}");
    const double reward = 1250.0;
    for (const bool pass : {false, true})
    {
        RunCommand(pass ? "team['Inventory']['Ad_Pass'] = 1" : "team['Inventory'].pop('Ad_Pass', None)");
        const QSDK::JSONNode pending =
            Call("CommandSetPendingOptimisticReward", {std::string("vip")}).GetJSONNode();
        EXPECT_EQ(pending.Get("placement").GetString(), "vip");
        EXPECT_EQ(pending.Get("currencyType").GetString(), "Regular");
        EXPECT_DOUBLE_EQ(pending.Get("value").GetDouble(), std::floor(reward * (pass ? 2.0 : 1.0))) << pass;
    }
    EXPECT_FALSE(Call("CommandAddOptimisticRewards", {std::string("bus_service")})
                     .GetJSONNode()
                     .Get("Marked")
                     .GetBool())
        << "another placement's video marked this reward paid";
    EXPECT_TRUE(
        Call("CommandAddOptimisticRewards", {std::string("vip")}).GetJSONNode().Get("Marked").GetBool());
    EXPECT_TRUE(Call("CommandClearPendingOptimisticRewards").GetJSONNode().Get("Cleared").GetBool());
    EXPECT_FALSE(Call("CommandClearPendingOptimisticRewards").GetJSONNode().Get("Cleared").GetBool());
    EXPECT_EQ(Call("CommandSetPendingOptimisticReward", {std::string("no_such_placement")})
                  .GetJSONNode()
                  .GetChildCount(),
              0)
        << "an unknown placement recorded a reward";
    EXPECT_EQ(Call("GetGrantedOptimisticRewards").GetJSONNode().GetChildCount(), 0);
}

// The boot flow's tracking request runs only with "Enabled" and "Bootflow"; it counts under its own key
// and leaves the in-game request's time alone.
TEST_F(AdManagerTest, TheBootFlowTrackingRequestCountsUnderItsOwnKey)
{
    Engine::PlayerPrefs::SetString(AdManager::AD_MANAGER_TRACKING_REQUEST_TIME, "638000000000000000");
    PatchTuning("ads", {{"TrackingRequest", {{"Enabled", true}, {"Bootflow", false}}}});
    EXPECT_FALSE(AdManager::ShowDeviceTrackingPrompt());
    PatchTuning("ads", {{"TrackingRequest", {{"Enabled", true}, {"Bootflow", true}}}});
    EXPECT_TRUE(AdManager::ShowDeviceTrackingPrompt());
    EXPECT_TRUE(AdManager::ShowDeviceTrackingPrompt());
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(AdManager::AD_MANAGER_TRACKING_APPROVED_COUNT, 0), 2);
    EXPECT_EQ(Engine::PlayerPrefs::GetString(AdManager::AD_MANAGER_TRACKING_REQUEST_TIME, ""),
              "638000000000000000")
        << "the count overwrote the time";
}

// ---- the video loading popup ----------------------------------------------------------------------

class VideoAdLoadingPopupTest : public AdManagerTest
{
protected:
    // Tuning "ads"."VideoAdLoading" for the popup the test opens first (a popup reads it once).
    void Tune(const nlohmann::json& loading) { PatchTuning("ads", {{"VideoAdLoading", loading}}); }
    void OpenWithoutVideo(const std::string& placement = "vip")
    {
        RewardedVideo::ScriptAvailable(false);
        RunFrames(1);
        Show(placement);
        ASSERT_TRUE(UntilShown("VideoAdLoadingPopup")) << ViewText();
    }
    static VideoAdLoadingPopup* Popup()
    {
        const auto* id = Engine::Resources::Load<ScreenIDObject>("ui/ids/VideoAdLoadingPopup");
        return id != nullptr ? dynamic_cast<VideoAdLoadingPopup*>(id->Reference()) : nullptr;
    }
    static bool PopupGone()
    {
        const VideoAdLoadingPopup* popup = Popup();
        return popup == nullptr || !popup->IsPushed();
    }
    static std::string L(const std::string& id) { return LocalizationManager::Get(id); }
};

// The defaults: one countdown from 7 s on unscaled time (the game clock may stand still), then the
// failure text with Close; no retry and no cross promotion.
TEST_F(VideoAdLoadingPopupTest, TheDefaultCountdownRunsOnUnscaledTimeAndEndsOnTheFailureText)
{
    Tune(nlohmann::json::object());
    Bus().Record<GameEvents::CacheCrossPromoAd>();
    Engine::Time::SetTimeScale(0.0f);
    OpenWithoutVideo();
    EXPECT_EQ(TextAt("VideoAdLoadingPopup/Title"), L("VIDEO_AD_LOADING_POPUP_LOADING_TITLE"));
    EXPECT_EQ(TextAt("VideoAdLoadingPopup/Progress"), "7s");
    EXPECT_FALSE(Shown("VideoAdLoadingPopup/TryAgain"));
    EXPECT_FALSE(Shown("VideoAdLoadingPopup/Close"));
    RunFrames(180); // 3 s of frames with the game clock stopped
    EXPECT_EQ(TextAt("VideoAdLoadingPopup/Progress"), "4s");
    RunFrames(250);
    EXPECT_EQ(TextAt("VideoAdLoadingPopup/Title"), L("VIDEO_AD_LOADING_POPUP_FAILED_TITLE"));
    EXPECT_EQ(TextAt("VideoAdLoadingPopup/Description"), L("VIDEO_AD_LOADING_POPUP_FAILED_DESC"));
    EXPECT_FALSE(Shown("VideoAdLoadingPopup/Progress"));
    EXPECT_FALSE(Shown("VideoAdLoadingPopup/TryAgain"));
    Engine::LogCapture log;
    ASSERT_TRUE(Tap("VideoAdLoadingPopup/Close"));
    ASSERT_TRUE(FramesUntil(PopupGone));
    EXPECT_FALSE(log.Contains(Engine::LogType::Log, "OnAdvertisementLoadingCancelled"))
        << "a close after the end is no cancel";
    EXPECT_EQ(Bus().Count<GameEvents::CacheCrossPromoAd>(), 0u);
    EXPECT_TRUE(m_Granted.empty());
    EXPECT_TRUE(RewardedVideo::Calls("ShowRewardedVideo").empty());
    Engine::Time::SetTimeScale(1.0f);
}

// A retry that finds a video plays it, and the video pays out as usual; a close during a countdown is
// the player cancelling, with the seconds left rounded up.
TEST_F(VideoAdLoadingPopupTest, ARetryThatFindsAVideoPlaysItAndACloseDuringACountdownIsACancel)
{
    Tune({{"TimeoutDuration", 2}, {"MaxAttempts", 2}, {"ShowCrossPromotionOnFail", false}});
    OpenWithoutVideo();
    ASSERT_TRUE(FramesUntil([] { return Shown("VideoAdLoadingPopup/TryAgain"); }, 200));
    EXPECT_FALSE(Shown("VideoAdLoadingPopup/Close"));
    ASSERT_TRUE(Tap("VideoAdLoadingPopup/TryAgain"));
    EXPECT_EQ(TextAt("VideoAdLoadingPopup/Title"), L("VIDEO_AD_LOADING_POPUP_LOADING_TITLE"));
    RewardedVideo::ScriptAvailable(true);
    ASSERT_TRUE(FramesUntil(PopupGone));
    ASSERT_TRUE(FramesUntil([this] { return !m_Granted.empty(); }));
    EXPECT_EQ(RewardedVideo::Calls("ShowRewardedVideo"), Strings{"vip"});
    EXPECT_EQ(m_Granted, Strings{"vip"});

    // Closed with 1.3 s left: 2 seconds left are reported.
    OpenWithoutVideo("bus_service");
    Engine::LogCapture log;
    FramesUntil([] { return Popup() != nullptr && Popup()->TimeRemaining() <= 1.3f; });
    ASSERT_TRUE(Popup()->IsCountingDown());
    Popup()->OnCloseButton();
    ASSERT_TRUE(FramesUntil(PopupGone));
    EXPECT_TRUE(
        log.Contains(Engine::LogType::Log, "OnAdvertisementLoadingCancelled bus_service seconds left 2"))
        << "the cancel";
    RewardedVideo::ScriptAvailable(true);
    RunFrames(5);
    EXPECT_EQ(m_Granted, Strings{"vip"}) << "a cancelled wait played its video";
}

// With the fallback on, a cross promotion prefetched during the retry stands in after the last failure
// and counts as a watched video, accepted or declined; one that failed to prefetch leaves the failure
// text.
TEST_F(VideoAdLoadingPopupTest, AReadyCrossPromotionStandsInAfterTheLastFailureAndGrants)
{
    Tune({{"TimeoutDuration", 1}, {"MaxAttempts", 2}, {"ShowCrossPromotionOnFail", true}});
    // The main scene's own cross-promotion handlers would answer the prefetch too, with the outcome of
    // a fetch of the bundled link: this test answers it alone.
    Engine::GameObject* handlers = Engine::GameObject::Find("CrossPromotion");
    ASSERT_NE(handlers, nullptr);
    Engine::DestroyImmediate(handlers);
    Bus().Record<GameEvents::CacheCrossPromoAd>();
    Bus().Record<GameEvents::ShowCrossPromoAd>();
    for (const bool prefetched : {true, false})
    {
        m_Granted.clear();
        Bus().Clear();
        OpenWithoutVideo();
        ASSERT_TRUE(FramesUntil([] { return Shown("VideoAdLoadingPopup/TryAgain"); }, 200));
        EXPECT_EQ(Bus().Count<GameEvents::CacheCrossPromoAd>(), 0u) << "prefetched before a retry";
        ASSERT_TRUE(Tap("VideoAdLoadingPopup/TryAgain"));
        ASSERT_EQ(Bus().Count<GameEvents::CacheCrossPromoAd>(), 1u);
        const GameEvents::CacheCrossPromoAd cache = Bus().Records<GameEvents::CacheCrossPromoAd>()[0];
        EXPECT_EQ(cache.m_Type, "VideoAdLoadFailure");
        if (prefetched)
            cache.m_OnPrepareComplete();
        else
            cache.m_OnErrorReceived("no content");
        if (prefetched)
        {
            ASSERT_TRUE(
                FramesUntil([this] { return Bus().Count<GameEvents::ShowCrossPromoAd>() == 1; }, 200));
            EXPECT_TRUE(FramesUntil(PopupGone));
            EXPECT_TRUE(m_Granted.empty()) << "granted before the cross promotion closed";
            Bus().Records<GameEvents::ShowCrossPromoAd>()[0].m_OnAccept(false);
            EXPECT_EQ(m_Granted, Strings{"vip"}) << "a declined cross promotion still counts";
        }
        else
        {
            ASSERT_TRUE(FramesUntil([] { return Shown("VideoAdLoadingPopup/Close"); }, 200));
            EXPECT_EQ(Bus().Count<GameEvents::ShowCrossPromoAd>(), 0u);
            ASSERT_TRUE(Tap("VideoAdLoadingPopup/Close"));
            ASSERT_TRUE(FramesUntil(PopupGone));
            EXPECT_TRUE(m_Granted.empty());
        }
    }
}

// The failure-test switch makes every attempt run out even with a video ready; closing turns it off.
TEST_F(VideoAdLoadingPopupTest, TheFailureTestRunsEveryAttemptOutUntilThePopupCloses)
{
    Tune({{"TimeoutDuration", 1}, {"MaxAttempts", 1}});
    AdManager::DEBUG_ForceNextVideoAdLoadFailure();
    Show("vip");
    ASSERT_TRUE(UntilShown("VideoAdLoadingPopup"));
    ASSERT_TRUE(FramesUntil([] { return Shown("VideoAdLoadingPopup/Close"); }, 200));
    EXPECT_TRUE(RewardedVideo::Calls("ShowRewardedVideo").empty());
    ASSERT_TRUE(Tap("VideoAdLoadingPopup/Close"));
    ASSERT_TRUE(FramesUntil(PopupGone));
    EXPECT_FALSE(AdManager::IsLoadFailureTest());
    Show("vip");
    RunFrames(3);
    EXPECT_EQ(m_Granted, Strings{"vip"}) << "the switch outlived its popup";
}
} // namespace

namespace
{
// The developer's simulated failure opens the loading popup for a test placement whose attempts run
// out though a video is ready; asked again while it is shown, it opens nothing more. Blocking videos
// tells the availability listener, which nothing else in the game sets.
TEST_F(VideoAdLoadingPopupTest, TheSimulatedFailureAndBlockedVideosReachOnlyTheirListeners)
{
    Tune({{"TimeoutDuration", 1}, {"MaxAttempts", 1}});
    RewardedVideo::ScriptAvailable(true);
    AdManager::DEBUG_SimulateAdLoadingPopupFailure();
    ASSERT_TRUE(UntilShown("VideoAdLoadingPopup"));
    EXPECT_EQ(Popup()->Attempts(), 1);
    AdManager::DEBUG_SimulateAdLoadingPopupFailure();
    RunFrames(2);
    EXPECT_EQ(Popup()->Attempts(), 1) << "a second request restarted the shown popup";
    ASSERT_TRUE(FramesUntil([] { return Shown("VideoAdLoadingPopup/Close"); }, 200))
        << "a ready video ended the simulated failure";
    EXPECT_TRUE(RewardedVideo::Calls("ShowRewardedVideo").empty());
    ASSERT_TRUE(Tap("VideoAdLoadingPopup/Close"));
    ASSERT_TRUE(FramesUntil(PopupGone));
    EXPECT_FALSE(AdManager::IsLoadFailureTest());

    std::vector<bool> heard;
    AdManager::Instance()->onRewardedVideoAvailabilityChangedEvent = [&](bool available)
    { heard.push_back(available); };
    AdManager::BlockVideos(true);
    AdManager::BlockVideos(false);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    AdManager::Instance()->onRewardedVideoAvailabilityChangedEvent = nullptr;
    Show("vip");
    RunFrames(3);
    EXPECT_EQ(m_Granted, Strings{"vip"}) << "blocking and unblocking left videos off";
}
} // namespace

namespace
{
// "VideoAdLoading" values of the wrong kind or out of range keep the defaults 7, 1 and false, each with
// one warning.
TEST_F(VideoAdLoadingPopupTest, BadLoadingValuesKeepTheDefaults)
{
    Tune({{"TimeoutDuration", "seven"}, {"MaxAttempts", -3}, {"ShowCrossPromotionOnFail", 1}});
    Engine::LogCapture log;
    OpenWithoutVideo();
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->TimeoutDuration(), 7);
    EXPECT_EQ(Popup()->MaxAttempts(), 1);
    EXPECT_FALSE(Popup()->ShowsCrossPromotionOnFailure());
    for (const char* key : {"\"TimeoutDuration\"", "\"MaxAttempts\"", "\"ShowCrossPromotionOnFail\""})
        EXPECT_TRUE(log.Contains(Engine::LogType::Warning, key)) << key;
}
} // namespace
