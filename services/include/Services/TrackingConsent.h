#pragma once

// Services::TrackingConsent: stand-in of the platform's ad-tracking authorisation: the current
// status and the prompt that asks the player. The prompt's answer is scripted (NotDetermined by
// default, as a player who dismisses it) and arrives at once on the calling thread. Main thread only.
//
//   Services::TrackingConsent::RequestAuthorization([](Services::TrackingConsent::Status s) { ... });

#include <functional>

namespace Services
{
class TrackingConsent
{
public:
    enum class Status
    {
        NotDetermined = 0,
        Restricted = 1,
        Denied = 2,
        Authorized = 3,
    };

    TrackingConsent() = delete;

    static Status GetStatus();
    // Shows the prompt; the callback gets the answer, which also becomes the status.
    static void RequestAuthorization(const std::function<void(Status)>& callback);

    static void ScriptAnswer(Status answer);
    static int RequestCount();
    static void Reset();
};
} // namespace Services
