#pragma once

// GameCenterManager: the game centre account, which does not exist on this platform: never signed
// in, no token.

#include <string>

class GameCenterManager
{
public:
    GameCenterManager() = delete;

    static bool IsUserLoggedIn() { return false; }
    static std::string GetAuthToken() { return ""; }
};
