#pragma once

// Services::RewardedVideo: stand-in of the rewarded-video ad mediation SDK. The game sets its consent,
// metadata and user id, initialises it with an app key, asks whether a rewarded video is ready and shows
// one by placement name; the SDK answers through the callbacks of one Listener. Callbacks never arrive
// during the call that causes them: they are queued and delivered on the main thread by DeliverCallbacks,
// which the game runs once a frame, so they reach the game in a later frame. Main thread only.
//
//   Services::RewardedVideo::SetListener({.Rewarded = [](const Placement& p) { ... }, ...});
//   Services::RewardedVideo::Init(appKey);
//   if (Services::RewardedVideo::IsRewardedVideoAvailable())
//       Services::RewardedVideo::ShowRewardedVideo("vip");
//   Services::RewardedVideo::DeliverCallbacks();   // once a frame
//
// A show with a video ready queues opened, started, the impression (when scripted), ended and then the
// scripted ending; a show with none ready queues show failed. Availability can be scripted over the
// frames that follow (counted in DeliverCallbacks calls); each change queues availability changed.
//
// Test control: each show takes the next queued Script, else the standing one (rewarded then closed,
// an impression with revenue). Manual delivery holds every callback until DeliverNext. Every call the
// game made is recorded, in order.
//
//   Services::RewardedVideo::QueueShow({Services::RewardedVideo::Ending::ClosedThenRewarded});
//   Services::RewardedVideo::SetManualDelivery(true);
//   Services::RewardedVideo::DeliverNext();          // one callback, answers whether there was one
//
// The network's server: for each video that pays out, it sends the backend a signed reward notice
// (partner "AdNetwork") naming the user id the game set, the placement and a transaction id used once;
// the notice goes out in the DeliverCallbacks after the show, whatever the client hears. The app and test
// sessions connect SetServer to the SDK's server-to-server entry.
//
//   Services::RewardedVideo::SetServer([](const std::string& partner, const std::string& notice)
//                                      { return QSDKServer_Notify(partner.c_str(), notice.c_str()) == 1; });

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Services
{
class RewardedVideo
{
public:
    // The SDK's placement record.
    struct Placement
    {
        std::string PlacementName;
        std::string RewardName = "Reward";
        int RewardAmount = 1;
    };
    struct Error
    {
        int Code = 0;
        std::string Description;
    };
    struct ImpressionData
    {
        std::string AdUnit;
        std::string AdNetwork;
        std::string InstanceName;
        std::string InstanceId;
        std::string Country;
        std::string Placement;
        std::optional<double> Revenue;
        std::string Precision;
        std::string AbGroup;
        std::string SegmentName;
        std::optional<double> LifetimeRevenue;
        std::string AuctionId;
    };
    struct Listener
    {
        std::function<void()> Opened;
        std::function<void()> Closed;
        std::function<void(bool)> AvailabilityChanged;
        std::function<void()> Started;
        std::function<void()> Ended;
        std::function<void(const Placement&)> Rewarded;
        std::function<void(const Error&)> ShowFailed;
        std::function<void(const ImpressionData&)> ImpressionSucceeded;
        std::function<void()> BannerLoaded;
        std::function<void(const Error&)> BannerLoadFailed;
        std::function<void()> BannerClicked;
        std::function<void()> BannerLeftApplication;
        std::function<void()> BannerScreenPresented;
        std::function<void()> BannerScreenDismissed;
    };

    RewardedVideo() = delete;

    // ---- the SDK's calls ----------------------------------------------------------------------------
    // Where the network's server sends its notices: (partner, signed notice text) -> accepted.
    using NoticeSink = std::function<bool(const std::string& partner, const std::string& signedNotice)>;
    static void SetServer(NoticeSink sink);

    static void SetListener(Listener listener);
    static void SetConsent(bool consent);
    static void SetMetaData(const std::string& key, const std::string& value);
    static void SetUserId(const std::string& userId);
    static void Init(const std::string& appKey);
    static void ValidateIntegration();
    static bool IsRewardedVideoAvailable();
    static void ShowRewardedVideo(const std::string& placementName);
    static void OnApplicationPause(bool paused);
    // A standard-size banner at the top of the screen.
    static void LoadBanner(const std::string& placementId);
    static void HideBanner();
    static void DestroyBanner();
    // Delivers the callbacks queued before this call (none in manual delivery) and takes one step of
    // the availability script.
    static void DeliverCallbacks();

    // ---- test control -------------------------------------------------------------------------------
    enum class Ending
    {
        RewardedThenClosed = 0,
        ClosedThenRewarded = 1,
        ClosedWithoutReward = 2,
        ShowFailed = 3,
        // The video pays out, then the SDK reports the show failed and never closes it.
        RewardedThenShowFailed = 4,
    };
    // A callback the SDK sends on its own, outside any scripted show (a repeat, or one out of turn).
    enum class Stray
    {
        Rewarded = 0,
        Closed = 1,
        ShowFailed = 2,
    };
    enum class Impression
    {
        None = 0,
        WithRevenue = 1,
        WithoutRevenue = 2,
    };
    struct Script
    {
        Ending End = Ending::RewardedThenClosed;
        Impression Impressions = Impression::WithRevenue;
    };
    struct Call
    {
        std::string Name;
        std::string Argument;
    };
    static void ScriptAvailable(bool available);
    // After that many further DeliverCallbacks calls, availability becomes the value; entries in order.
    static void ScriptAvailabilityAfter(int frames, bool available);
    static void ScriptShow(Script script);
    static void QueueShow(Script script);
    // Queued behind the callbacks already waiting.
    static void SendStray(Stray callback, const std::string& placementName = {});
    static void SetManualDelivery(bool manual);
    static bool DeliverNext();
    static std::size_t PendingCallbacks();
    static const std::vector<Call>& Calls();
    static std::vector<std::string> Calls(const std::string& name);
    // The placements of the videos that played since the last Reset, in order.
    static const std::vector<std::string>& Shown();
    // The notice text the network signs: {"Payload": JSON text of {"userId", "placement",
    // "transactionId"}, "Signature": HMAC-SHA256 of the payload under the network's key, base64}.
    static std::string SignedNotice(const std::string& userId, const std::string& placement,
                                    const std::string& transactionId);
    // Held notices wait (in order) for ReleaseNotices, which sends them at once.
    static void HoldNotices(bool hold);
    static void ReleaseNotices();
    struct SentNotice
    {
        std::string Text;
        bool Accepted = false;
    };
    // Every notice sent since the last Reset, in order, with the backend's answer.
    static const std::vector<SentNotice>& Notices();
    // Clears the scripts, the calls and the notices; the listener and the server stay.
    static void Reset();
};
} // namespace Services
