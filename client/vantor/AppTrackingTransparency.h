#pragma once

// AppTrackingTransparency: the ad-tracking authorization wrapper. This platform has no such
// authorization: the status is always NOT_DETERMINED, a request only logs the warning
// "Platform '0' not supported" and never calls OnAuthorizationRequestDone, and registering for ad
// network attribution does nothing.

#include <functional>

namespace Vantor
{
class AppTrackingTransparency
{
public:
    enum class AuthorizationStatus
    {
        NOT_DETERMINED = 0,
        RESTRICTED = 1,
        DENIED = 2,
        AUTHORIZED = 3,
    };

    AppTrackingTransparency() = delete;

    static inline std::function<void(AuthorizationStatus)> OnAuthorizationRequestDone;

    static AuthorizationStatus TrackingAuthorizationStatus() { return AuthorizationStatus::NOT_DETERMINED; }
    static void RequestTrackingAuthorization();
    static void RegisterAppForAdNetworkAttribution() {}
};
} // namespace Vantor
