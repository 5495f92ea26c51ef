#pragma once

// GameCenterManager: the game centre account, which does not exist on this platform: never signed
// in, no token.

#include <functional>
#include <string>

class GameCenterManager
{
public:
    GameCenterManager() = delete;

    // Signs in nothing: the action with (true, false).
    static void SignIn(const std::function<void(bool success, bool signedIn)>& done)
    {
        if (done)
            done(true, false);
    }
    static bool IsUserLoggedIn() { return false; }
    static std::string GetUserName() { return ""; }
    static std::string GetUserID() { return ""; }
    static std::string GetAuthToken() { return ""; }
};
