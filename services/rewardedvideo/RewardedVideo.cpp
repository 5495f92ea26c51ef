/*
 * Simulates a rewarded-video SDK driven by scripts. ShowRewardedVideo turns the current script
 * into a row of listener callbacks and, if the video pays out, a signed notice for the server.
 * DeliverCallbacks is the frame step: it advances scripted availability, sends the due notices,
 * then runs the queued callbacks. Notices and callbacks are separate queues that can be held
 * independently, so a test can let the server and the client learn of a reward in either order.
 * Most other calls are just recorded with their argument.
 */
#include "Services/RewardedVideo.h"

#include "StoreSignature.h"
#include "TransactionIds.h"

#include <nlohmann/json.hpp>

#include <deque>

#ifndef MARQUEE_AD_NETWORK_KEY
#error "MARQUEE_AD_NETWORK_KEY (the ad network's signing key, a build setting) is not defined"
#endif

namespace Services
{
namespace
{
struct State
{
    RewardedVideo::Listener m_Listener;
    bool m_Available = true;
    // (frames left, value), in order.
    std::deque<std::pair<int, bool>> m_AvailabilityScript;
    // Used for each show that finds m_Queued empty; a queued script is used once and goes first.
    RewardedVideo::Script m_Standing;
    std::deque<RewardedVideo::Script> m_Queued;
    bool m_Manual = false;
    std::deque<std::function<void()>> m_Pending;
    std::vector<RewardedVideo::Call> m_Calls;
    std::vector<std::string> m_Shown;
    std::string m_UserId;
    // Notices of videos that paid out, sent at the next DeliverCallbacks (or held).
    std::vector<std::string> m_NoticesDue;
    bool m_HoldNotices = false;
    std::vector<RewardedVideo::SentNotice> m_Sent;
    long m_Transactions = 0;
};

// Kept outside State, so Reset leaves the server connected.
RewardedVideo::NoticeSink& Sink()
{
    static RewardedVideo::NoticeSink sink;
    return sink;
}

State& Get()
{
    static State state;
    return state;
}

void Record(const std::string& name, const std::string& argument = {})
{
    Get().m_Calls.push_back({name, argument});
}

// Queues a callback of the listener as it is when the callback is delivered.
template <class Member, class... Args> void Queue(Member member, Args... args)
{
    Get().m_Pending.push_back(
        [member, args...]
        {
            const auto& callback = Get().m_Listener.*member;
            if (callback)
                callback(args...);
        });
}

void SetAvailable(bool available)
{
    State& state = Get();
    // The listener hears of changes only; setting the same value again queues nothing.
    if (state.m_Available == available)
        return;
    state.m_Available = available;
    Queue(&RewardedVideo::Listener::AvailabilityChanged, available);
}

RewardedVideo::ImpressionData MakeImpression(const std::string& placement, bool withRevenue)
{
    // Counts on across Reset, so auction ids do not repeat within a run.
    static int auction = 0;
    RewardedVideo::ImpressionData data;
    data.AdUnit = "rewarded_video";
    data.AdNetwork = "standin_network";
    data.InstanceName = "Bidding";
    data.InstanceId = "1";
    data.Country = "US";
    data.Placement = placement;
    // Without revenue the two amounts keep the defaults of ImpressionData, and the precision says
    // "UNDISCLOSED".
    if (withRevenue)
    {
        data.Revenue = 0.0125;
        data.LifetimeRevenue = 0.0125;
    }
    data.Precision = withRevenue ? "BID" : "UNDISCLOSED";
    data.AbGroup = "A";
    data.SegmentName = "";
    data.AuctionId = "auction-" + std::to_string(++auction);
    return data;
}
} // namespace

void RewardedVideo::SetServer(NoticeSink sink)
{
    Sink() = std::move(sink);
}

std::string RewardedVideo::SignedNotice(const std::string& userId, const std::string& placement,
                                        const std::string& transactionId)
{
    // The signature is made over this exact text, which then travels as a string inside the outer
    // JSON; a receiver has to check the string as it came.
    const std::string payload =
        nlohmann::json{{"userId", userId}, {"placement", placement}, {"transactionId", transactionId}}.dump();
    return nlohmann::json{{"Payload", payload},
                          {"Signature", StoreSignature::Sign(MARQUEE_AD_NETWORK_KEY, payload)}}
        .dump();
}

// While held, notices pile up in m_NoticesDue. Ending the hold sends nothing by itself: the next
// DeliverCallbacks or a call to ReleaseNotices does.
void RewardedVideo::HoldNotices(bool hold)
{
    Get().m_HoldNotices = hold;
}

void RewardedVideo::ReleaseNotices()
{
    State& state = Get();
    // The list is emptied before the sink runs, so a notice that falls due during sending waits
    // for the next release and the loop's own list stays unchanged.
    std::vector<std::string> due = std::move(state.m_NoticesDue);
    state.m_NoticesDue.clear();
    for (const std::string& notice : due)
    {
        // Without a sink the notice is still recorded as sent, but not accepted.
        const bool accepted = Sink() ? Sink()("AdNetwork", notice) : false;
        Get().m_Sent.push_back({notice, accepted});
    }
}

const std::vector<RewardedVideo::SentNotice>& RewardedVideo::Notices()
{
    return Get().m_Sent;
}

void RewardedVideo::SetListener(Listener listener)
{
    Get().m_Listener = std::move(listener);
}

void RewardedVideo::SetConsent(bool consent)
{
    Record("SetConsent", consent ? "true" : "false");
}

void RewardedVideo::SetMetaData(const std::string& key, const std::string& value)
{
    Record("SetMetaData", key + "=" + value);
}

void RewardedVideo::SetUserId(const std::string& userId)
{
    Record("SetUserId", userId);
    // Read when a video pays out; notices already signed keep the earlier id.
    Get().m_UserId = userId;
}

void RewardedVideo::Init(const std::string& appKey)
{
    Record("Init", appKey);
}

void RewardedVideo::ValidateIntegration()
{
    Record("ValidateIntegration");
}

bool RewardedVideo::IsRewardedVideoAvailable()
{
    return Get().m_Available;
}

void RewardedVideo::ShowRewardedVideo(const std::string& placementName)
{
    State& state = Get();
    Record("ShowRewardedVideo", placementName);
    Script script = state.m_Standing;
    if (!state.m_Queued.empty())
    {
        // Taken off the queue before availability is checked, so a show that fails for lack of ads
        // uses up its script too.
        script = state.m_Queued.front();
        state.m_Queued.pop_front();
    }
    // A failed show queues ShowFailed alone: no Opened, no notice, and no entry in m_Shown.
    if (!state.m_Available || script.End == Ending::ShowFailed)
    {
        Queue(&Listener::ShowFailed, Error{509, state.m_Available ? "Show failed" : "No ads to show"});
        return;
    }
    state.m_Shown.push_back(placementName);
    Queue(&Listener::Opened);
    Queue(&Listener::Started);
    // The impression is built now and delivered later, so auction numbers follow the order of the
    // shows.
    if (script.Impressions != Impression::None)
        Queue(&Listener::ImpressionSucceeded,
              MakeImpression(placementName, script.Impressions == Impression::WithRevenue));
    Queue(&Listener::Ended);
    const Placement placement{placementName};
    // The network's server pays out as soon as the video does, whatever the client hears of it.
    if (script.End != Ending::ClosedWithoutReward)
        state.m_NoticesDue.push_back(SignedNotice(state.m_UserId, placementName,
                                                  "rv-" + TransactionIds::ProcessTag() + "-" +
                                                      std::to_string(++state.m_Transactions)));
    // The order of queueing is the order the listener sees, so the game can be tested with the
    // reward before or after the close. RewardedThenShowFailed sends no Closed at all. ShowFailed
    // has already returned above and does not get here.
    switch (script.End)
    {
    case Ending::RewardedThenClosed:
        Queue(&Listener::Rewarded, placement);
        Queue(&Listener::Closed);
        break;
    case Ending::ClosedThenRewarded:
        Queue(&Listener::Closed);
        Queue(&Listener::Rewarded, placement);
        break;
    case Ending::ClosedWithoutReward:
        Queue(&Listener::Closed);
        break;
    case Ending::RewardedThenShowFailed:
        Queue(&Listener::Rewarded, placement);
        Queue(&Listener::ShowFailed, Error{520, "The video stopped"});
        break;
    case Ending::ShowFailed:
        break;
    }
}

void RewardedVideo::OnApplicationPause(bool paused)
{
    Record("OnApplicationPause", paused ? "true" : "false");
}

void RewardedVideo::LoadBanner(const std::string& placementId)
{
    Record("LoadBanner", placementId);
    Queue(&Listener::BannerLoaded);
}

void RewardedVideo::HideBanner()
{
    Record("HideBanner");
}

void RewardedVideo::DestroyBanner()
{
    Record("DestroyBanner");
}

void RewardedVideo::DeliverCallbacks()
{
    State& state = Get();
    // Just the front entry counts down, so waits add up: (2, false) then (3, true) change
    // availability on the second and the fifth call.
    if (!state.m_AvailabilityScript.empty() && --state.m_AvailabilityScript.front().first <= 0)
    {
        const bool value = state.m_AvailabilityScript.front().second;
        state.m_AvailabilityScript.pop_front();
        SetAvailable(value);
    }
    // Sent before the callbacks run, so unless held, the server has the notice before the client
    // hears of the reward. This and the availability step also happen under manual delivery.
    if (!state.m_HoldNotices)
        ReleaseNotices();
    if (state.m_Manual)
        return;
    // Only what was queued before this call: a callback's own calls wait for the next frame.
    for (std::size_t count = state.m_Pending.size(); count > 0 && !state.m_Pending.empty(); --count)
        DeliverNext();
}

void RewardedVideo::ScriptAvailable(bool available)
{
    // Drops pending scripted changes, which would otherwise override this value some frames later.
    Get().m_AvailabilityScript.clear();
    SetAvailable(available);
}

void RewardedVideo::ScriptAvailabilityAfter(int frames, bool available)
{
    Get().m_AvailabilityScript.emplace_back(frames, available);
}

void RewardedVideo::ScriptShow(Script script)
{
    Get().m_Standing = script;
}

void RewardedVideo::QueueShow(Script script)
{
    Get().m_Queued.push_back(script);
}

// Queues a callback that belongs to no show: no notice is made and nothing is added to m_Shown.
void RewardedVideo::SendStray(Stray callback, const std::string& placementName)
{
    switch (callback)
    {
    case Stray::Rewarded:
        Queue(&Listener::Rewarded, Placement{placementName});
        break;
    case Stray::Closed:
        Queue(&Listener::Closed);
        break;
    case Stray::ShowFailed:
        Queue(&Listener::ShowFailed, Error{520, "Show failed"});
        break;
    }
}

void RewardedVideo::SetManualDelivery(bool manual)
{
    Get().m_Manual = manual;
}

bool RewardedVideo::DeliverNext()
{
    State& state = Get();
    if (state.m_Pending.empty())
        return false;
    // Moved out and removed before it runs, so the callback can queue, deliver or reset without
    // destroying itself or running twice.
    std::function<void()> callback = std::move(state.m_Pending.front());
    state.m_Pending.pop_front();
    callback();
    return true;
}

std::size_t RewardedVideo::PendingCallbacks()
{
    return Get().m_Pending.size();
}

const std::vector<RewardedVideo::Call>& RewardedVideo::Calls()
{
    return Get().m_Calls;
}

std::vector<std::string> RewardedVideo::Calls(const std::string& name)
{
    std::vector<std::string> arguments;
    for (const Call& call : Get().m_Calls)
        if (call.Name == name)
            arguments.push_back(call.Argument);
    return arguments;
}

const std::vector<std::string>& RewardedVideo::Shown()
{
    return Get().m_Shown;
}

void RewardedVideo::Reset()
{
    // Taken out first because assigning a fresh State would destroy it. Scripts, queued callbacks,
    // unsent notices and the records are all dropped.
    Listener listener = std::move(Get().m_Listener);
    const std::string userId = Get().m_UserId;
    const long transactions = Get().m_Transactions;
    Get() = State{};
    // The user id the game set and the transactions already used stay: a network never reuses one.
    Get().m_UserId = userId;
    Get().m_Transactions = transactions;
    // The game's registration outlives a test's reset of the SDK's script.
    Get().m_Listener = std::move(listener);
}
} // namespace Services
