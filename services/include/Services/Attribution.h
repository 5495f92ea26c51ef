#pragma once

// Services::Attribution: stand-in of the mobile attribution SDK's start and consent: the service
// tracks only after it has started and while the player's consent is given (a consent given before
// the start is applied at the start). Events are recorded, never sent. Main thread only.
//
//   Services::Attribution::SetConsent(true);
//   Services::Attribution::Start("api-key");

#include <string>
#include <vector>

namespace Services
{
class Attribution
{
public:
    Attribution() = delete;

    static void Start(const std::string& apiKey);
    static bool IsStarted();
    // Consent resumes tracking, refusal stops it.
    static void SetConsent(bool consent);
    static bool HasConsent();
    static bool IsTracking();
    static void Event(const std::string& name);

    static std::vector<std::string> Events();
    static void Reset();
};
} // namespace Services
