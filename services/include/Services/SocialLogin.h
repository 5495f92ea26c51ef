#pragma once

// Services::SocialLogin: stand-in of the social login SDK: login with read permissions, the access
// token and user id of the signed-in player, logout, and the advertiser-tracking flag the game hands
// it. A login answers with the scripted outcome (a success with a fixed token by default) at once on
// the calling thread. Main thread only.
//
//   Services::SocialLogin::Login({"public_profile"}, [](const Services::SocialLogin::LoginResult& r) { ...
//   });

#include <functional>
#include <string>
#include <vector>

namespace Services
{
class SocialLogin
{
public:
    struct LoginResult
    {
        bool Success = false;
        bool Cancelled = false;
        std::string Error;
    };

    SocialLogin() = delete;

    static void Login(const std::vector<std::string>& permissions,
                      const std::function<void(const LoginResult&)>& callback);
    static void Logout();
    static bool IsLoggedIn();
    // Empty while signed out.
    static const std::string& AccessToken();
    static const std::string& UserId();
    // Whether every one of the permissions was granted at the last login.
    static bool HasPermissions(const std::vector<std::string>& permissions);
    static void SetAdvertiserTrackingEnabled(bool enabled);
    static bool AdvertiserTrackingEnabled();

    // The next login's outcome; a success signs in with this token and user id.
    static void ScriptLogin(LoginResult result, std::string accessToken = "social-token",
                            std::string userId = "social-user");
    static int LoginCount();
    static void Reset();
};
} // namespace Services
