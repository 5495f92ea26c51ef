#pragma once

// Services::Attribution: stand-in of the mobile attribution SDK's start and consent: the service
// tracks only after it has started and while the player's consent is given (a consent given before
// the start is applied at the start). Events are recorded, never sent. Main thread only.
//
//   Services::Attribution::SetConsent(true);
//   Services::Attribution::Start("api-key");
//   Services::Attribution::InAppPurchase({"com.marquee.client.gems_small", "GPA.1", 1767225600000, false});

#include <cstdint>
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

    // The store's record of a real-money purchase, as the attribution service takes it. It carries no
    // receipt and no token: those are the player's payment secrets.
    struct InAppPurchaseRecord
    {
        // The full store id.
        std::string ProductId;
        std::string OrderId;
        // Milliseconds since 1970 (UTC).
        std::int64_t PurchaseTime = 0;
        bool Restored = false;
    };
    // Recorded while tracking, like the events.
    static void InAppPurchase(const InAppPurchaseRecord& purchase);

    static std::vector<std::string> Events();
    static std::vector<InAppPurchaseRecord> InAppPurchases();
    static void Reset();
};
} // namespace Services
