#pragma once

// Services::Offerwall: stand-in of the offerwall SDK. The game connects it with its SDK key and the
// team id as user id, creates the placement "Offerwall" by name, requests its content and shows it;
// the SDK answers through one Listener. Callbacks never arrive during the call that causes them: they
// are queued and delivered on the main thread by DeliverCallbacks, which the game runs once a frame.
// Earnings never reach the game through the SDK: the offerwall's server sends the backend a signed
// earnings notice (partner "Offerwall": {"userId", "transactionId", "premium"}), which becomes a
// support item of the team. Main thread only.
//
//   Services::Offerwall::SetListener({.ConnectSucceeded = [] { ... }, .ContentReady = [](auto& p) { ... }});
//   Services::Offerwall::Connect(sdkKey, teamId);
//   Services::Offerwall::RequestContent("Offerwall");   // ready, then ShowContent shows it
//
// Test control: the connection's outcome, how many frames the content takes (or that the request
// fails, or that content never comes), what the player earns on the wall (Earn sends the notice at
// once) and the player closing the wall (Dismiss). Every call the game made is recorded, in order.

#include <functional>
#include <string>
#include <vector>

namespace Services
{
class Offerwall
{
public:
    struct Listener
    {
        std::function<void()> ConnectSucceeded;
        std::function<void()> ConnectFailed;
        std::function<void(const std::string& placement)> RequestSucceeded;
        std::function<void(const std::string& placement, const std::string& error)> RequestFailed;
        std::function<void(const std::string& placement)> ContentReady;
        std::function<void(const std::string& placement)> ContentShown;
        std::function<void(const std::string& placement)> ContentDismissed;
    };
    using NoticeSink = std::function<bool(const std::string& partner, const std::string& signedNotice)>;
    struct Call
    {
        std::string Name;
        std::string Argument;
    };

    Offerwall() = delete;

    // ---- the SDK's calls ----------------------------------------------------------------------------
    static void SetListener(Listener listener);
    static void Connect(const std::string& sdkKey, const std::string& userId);
    static bool IsConnected();
    static void SetUserId(const std::string& userId);
    // Placements are created by name; a request or show of a placement never created is recorded and
    // answered with a request failure.
    static void CreatePlacement(const std::string& name);
    static void RequestContent(const std::string& placement);
    static void ShowContent(const std::string& placement);
    static void DeliverCallbacks();

    // ---- the offerwall's server ---------------------------------------------------------------------
    static void SetServer(NoticeSink sink);
    // {"Payload": JSON text of {"userId", "transactionId", "premium"}, "Signature": HMAC-SHA256 of the
    // payload under the offerwall's key, base64}.
    static std::string SignedNotice(const std::string& userId, const std::string& transactionId,
                                    long premium);

    // ---- test control -------------------------------------------------------------------------------
    static void SetConnectSucceeds(bool succeeds);
    // Content becomes ready that many DeliverCallbacks calls after the request (default 1).
    static void SetContentDelay(int frames);
    static void SetRequestFails(bool fails);
    // The content never becomes ready (the game's time-out ends the wait).
    static void SetContentNeverReady(bool never);
    // The player completes an offer worth `premium`: the server's notice goes out at once with a new
    // transaction id; answers whether the backend accepted it.
    static bool Earn(long premium);
    // The player closes the wall that is shown.
    static void Dismiss();
    static bool IsShowing();
    static const std::vector<Call>& Calls();
    static std::vector<std::string> Calls(const std::string& name);
    static const std::vector<std::string>& Notices();
    // Clears the scripts, the calls and the connection; the listener and the server stay.
    static void Reset();
};
} // namespace Services
