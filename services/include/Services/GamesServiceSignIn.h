#pragma once

// Services::GamesServiceSignIn: stand-in of the platform games-service sign-in: authentication,
// sign-out and the server authorisation code that the backend exchanges for the player's account.
// Answers are scripted (sign-in succeeds, a fixed code by default) and arrive at once on the calling
// thread. Main thread only.
//
//   Services::GamesServiceSignIn::Authenticate([](bool success) { ... });
//   Services::GamesServiceSignIn::RequestServerAuthCode([](const std::string& code) { ... });

#include <functional>
#include <string>

namespace Services
{
class GamesServiceSignIn
{
public:
    GamesServiceSignIn() = delete;

    static void Authenticate(const std::function<void(bool success)>& callback);
    static void SignOut();
    static bool IsAuthenticated();
    // A new code for the signed-in player ("" when signed out); every code is different.
    static void RequestServerAuthCode(const std::function<void(const std::string& code)>& callback);

    static void ScriptSignIn(bool succeeds);
    static void ScriptServerAuthCodePrefix(std::string prefix);
    static int AuthenticateCount();
    static void Reset();
};
} // namespace Services
