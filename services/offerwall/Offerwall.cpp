/*
 * Simulates an offerwall whose answers are queued as callbacks and handed to the listener by
 * DeliverCallbacks, one call standing for one frame. Connect and CreatePlacement must come before
 * RequestContent for a request to succeed. Earnings take a separate path: Earn signs a notice and
 * passes it straight to the server sink, without the queue. The listener and the sink live outside
 * the resettable state, so both survive Reset.
 */
#include "Services/Offerwall.h"

#include "StoreSignature.h"
#include "TransactionIds.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <set>

#ifndef MARQUEE_OFFERWALL_KEY
#error "MARQUEE_OFFERWALL_KEY (the offerwall's signing key, a build setting) is not defined"
#endif

namespace Services
{
namespace
{
struct Pending
{
    // Deliveries left before the callback runs.
    int frames = 0;
    std::function<void()> callback;
};

struct State
{
    bool connected = false;
    bool connectSucceeds = true;
    int contentDelay = 1;
    bool requestFails = false;
    bool neverReady = false;
    std::string userId;
    std::set<std::string> placements;
    // The placement on screen; empty means nothing is showing.
    std::string showing;
    std::deque<Pending> pending;
    std::vector<Offerwall::Call> calls;
    std::vector<std::string> notices;
    long transactions = 0;
};

State& Get()
{
    static State state;
    return state;
}

Offerwall::Listener& TheListener()
{
    static Offerwall::Listener listener;
    return listener;
}

Offerwall::NoticeSink& Sink()
{
    static Offerwall::NoticeSink sink;
    return sink;
}

void Record(const std::string& name, const std::string& argument = {})
{
    Get().calls.push_back({name, argument});
}

// The listener's member is looked up on delivery, so a listener set after queueing still gets the
// callback, and an unset member is skipped. Arguments are captured by value and outlive the
// caller's strings.
template <class Member, class... Args> void Queue(int frames, Member member, Args... args)
{
    Get().pending.push_back({frames, [member, args...]
                             {
                                 const auto& callback = TheListener().*member;
                                 if (callback)
                                     callback(args...);
                             }});
}
} // namespace

void Offerwall::SetListener(Listener listener)
{
    TheListener() = std::move(listener);
}

void Offerwall::Connect(const std::string& sdkKey, const std::string& userId)
{
    Record("Connect", sdkKey);
    State& state = Get();
    state.userId = userId;
    if (state.connectSucceeds)
    {
        // The connection counts at once, while the listener hears of it on the next delivery. A
        // failed connect leaves an earlier connection as it was.
        state.connected = true;
        Queue(1, &Listener::ConnectSucceeded);
    }
    else
    {
        Queue(1, &Listener::ConnectFailed);
    }
}

bool Offerwall::IsConnected()
{
    return Get().connected;
}

void Offerwall::SetUserId(const std::string& userId)
{
    Record("SetUserId", userId);
    Get().userId = userId;
}

void Offerwall::CreatePlacement(const std::string& name)
{
    Record("CreatePlacement", name);
    Get().placements.insert(name);
}

void Offerwall::RequestContent(const std::string& placement)
{
    Record("RequestContent", placement);
    State& state = Get();
    if (!state.connected || state.placements.count(placement) == 0 || state.requestFails)
    {
        Queue(1, &Listener::RequestFailed, placement,
              std::string(state.connected ? "The content could not be fetched" : "Not connected"));
        return;
    }
    Queue(1, &Listener::RequestSucceeded, placement);
    // With a delay of 1 both callbacks fall in the same delivery, success first because it was
    // queued first. When content is never ready, the request still succeeds but no ContentReady
    // follows.
    if (!state.neverReady)
        Queue(state.contentDelay, &Listener::ContentReady, placement);
}

void Offerwall::ShowContent(const std::string& placement)
{
    Record("ShowContent", placement);
    Get().showing = placement;
    Queue(1, &Listener::ContentShown, placement);
}

void Offerwall::DeliverCallbacks()
{
    State& state = Get();
    // Due callbacks are gathered before any is run, because a callback may queue more and that
    // would invalidate the iterator. What they queue waits for a later delivery.
    std::vector<std::function<void()>> due;
    for (auto it = state.pending.begin(); it != state.pending.end();)
    {
        // The count drops before the test: 1 runs on this call, 3 on the third.
        if (--it->frames <= 0)
        {
            due.push_back(std::move(it->callback));
            it = state.pending.erase(it);
        }
        else
        {
            ++it;
        }
    }
    for (const auto& callback : due)
        callback();
}

void Offerwall::SetServer(NoticeSink sink)
{
    Sink() = std::move(sink);
}

std::string Offerwall::SignedNotice(const std::string& userId, const std::string& transactionId, long premium)
{
    // The payload is embedded as a string, not as nested JSON, so the signature covers its exact
    // text. Parsing and dumping it again before checking could change the bytes.
    const std::string payload =
        nlohmann::json{{"userId", userId}, {"transactionId", transactionId}, {"premium", premium}}.dump();
    return nlohmann::json{{"Payload", payload},
                          {"Signature", StoreSignature::Sign(MARQUEE_OFFERWALL_KEY, payload)}}
        .dump();
}

void Offerwall::SetConnectSucceeds(bool succeeds)
{
    Get().connectSucceeds = succeeds;
}

void Offerwall::SetContentDelay(int frames)
{
    Get().contentDelay = frames < 1 ? 1 : frames;
}

void Offerwall::SetRequestFails(bool fails)
{
    Get().requestFails = fails;
}

void Offerwall::SetContentNeverReady(bool never)
{
    Get().neverReady = never;
}

bool Offerwall::Earn(long premium)
{
    State& state = Get();
    // The counter rises before use, so the first id ends in "-1"; the process tag is part of the
    // id as well.
    const std::string notice = SignedNotice(
        state.userId, "ow-" + TransactionIds::ProcessTag() + "-" + std::to_string(++state.transactions),
        premium);
    // Recorded before sending, so the notice is kept whether or not the server accepts it. Without
    // a sink the result is false.
    state.notices.push_back(notice);
    return Sink() ? Sink()("Offerwall", notice) : false;
}

void Offerwall::Dismiss()
{
    State& state = Get();
    if (state.showing.empty())
        return;
    // Queue copies the placement name, so it can be cleared right after; IsShowing turns false
    // before the listener hears of the dismissal.
    Queue(1, &Listener::ContentDismissed, state.showing);
    state.showing.clear();
}

bool Offerwall::IsShowing()
{
    return !Get().showing.empty();
}

const std::vector<Offerwall::Call>& Offerwall::Calls()
{
    return Get().calls;
}

std::vector<std::string> Offerwall::Calls(const std::string& name)
{
    std::vector<std::string> out;
    for (const Call& call : Get().calls)
        if (call.Name == name)
            out.push_back(call.Argument);
    return out;
}

const std::vector<std::string>& Offerwall::Notices()
{
    return Get().notices;
}

void Offerwall::Reset()
{
    const long transactions = Get().transactions;
    Get() = State{};
    // A server never reuses a transaction id.
    Get().transactions = transactions;
}
} // namespace Services
