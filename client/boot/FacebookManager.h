#pragma once

// FacebookManager: the social login as the game uses it (cloud save), over the outside-service
// stand-in. Main thread; the stand-in answers on the calling thread.
//
//   if (FacebookManager::IsLoggedIn(false)) token = FacebookManager::GetCurrentAccessToken();

#include <functional>
#include <string>

class FacebookManager
{
public:
    FacebookManager() = delete;

    // The read permissions the game asks for.
    static constexpr const char* READ_PERMISSION = "public_profile";

    // Starts the social login with the game's read permissions; the action runs when it completes.
    static void AttemptLogin(const std::function<void()>& done, bool showLoadingScreen);
    // Signs out and runs the action at once.
    static void AttemptLogout(const std::function<void()>& done);
    static std::string GetCurrentAccessToken();
    // Signed in; with the flag, also every read permission granted.
    static bool IsLoggedIn(bool checkPermissions);
};
