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

    // The answer of a graph request for a picture.
    struct PictureResult
    {
        bool Success = false;
        std::string Error;
        int Width = 0;
        int Height = 0;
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
    // A graph GET of a picture of the signed-in player (the query is recorded); answers at once.
    static void GraphGetPicture(const std::string& query,
                                const std::function<void(const PictureResult&)>& callback);
    static void SetAdvertiserTrackingEnabled(bool enabled);
    static bool AdvertiserTrackingEnabled();

    // The next login's outcome; a success signs in with this token and user id.
    static void ScriptLogin(LoginResult result, std::string accessToken = "social-token",
                            std::string userId = "social-user");
    static int LoginCount();
    // A session the SDK kept from an earlier run: logged in with this token (none when empty) and these
    // permissions.
    static void ScriptSession(std::string accessToken, std::vector<std::string> granted);
    // The next picture answers (a 128 x 128 picture by default; an error when not Success).
    static void ScriptPicture(PictureResult result);
    static const std::vector<std::string>& GraphQueries();
    static void Reset();
};
} // namespace Services
