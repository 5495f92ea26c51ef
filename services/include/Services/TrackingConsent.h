#pragma once

// Services::TrackingConsent: stand-in of the platform's ad-tracking authorisation: the current
// status and the prompt that asks the player. As on this platform, the status is NotDetermined and a
// request is counted and never answered, until a test scripts an answer: it then arrives at once on the
// calling thread and becomes the status. Main thread only.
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

    // From now on requests are answered with this status (Reset: never answered again).
    static void ScriptAnswer(Status answer);
    static int RequestCount();
    static void Reset();
};
} // namespace Services
