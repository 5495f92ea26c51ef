/*
 * Holds a consent status that a request changes once an answer is scripted: ScriptAnswer has to
 * come before RequestAuthorization, and Reset puts the static state back to its start values.
 */
#include "Services/TrackingConsent.h"

namespace Services
{
namespace
{
TrackingConsent::Status s_Status = TrackingConsent::Status::NotDetermined;
TrackingConsent::Status s_Answer = TrackingConsent::Status::NotDetermined;
int s_Requests = 0;
// Unscripted, the platform never answers (this platform has no prompt).
bool s_Answers = false;
} // namespace

TrackingConsent::Status TrackingConsent::GetStatus()
{
    return s_Status;
}

void TrackingConsent::RequestAuthorization(const std::function<void(Status)>& callback)
{
    // Counted even without a scripted answer; the callback is then not called and the status stays
    // as it was.
    ++s_Requests;
    if (!s_Answers)
        return;
    s_Status = s_Answer;
    if (callback)
        callback(s_Status);
}

void TrackingConsent::ScriptAnswer(Status answer)
{
    s_Answer = answer;
    s_Answers = true;
}

int TrackingConsent::RequestCount()
{
    return s_Requests;
}

void TrackingConsent::Reset()
{
    s_Status = Status::NotDetermined;
    s_Answer = Status::NotDetermined;
    s_Requests = 0;
    s_Answers = false;
}
} // namespace Services
