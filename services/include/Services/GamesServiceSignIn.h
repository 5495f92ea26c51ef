#pragma once

// Services::GamesServiceSignIn: stand-in of the platform games-service sign-in: authentication,
// sign-out and the server authorisation code that the backend exchanges for the player's account.
// Answers are scripted (sign-in succeeds, a fixed code by default) and arrive at once on the calling
// thread. A code is "<prefix><serial>.<player id>" (the prefix holds no '.'), so the backend's exchange
// finds the player it was issued to. Main thread only.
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
    // The sign-in without a prompt: it succeeds only for a player who signed in before and did not
    // sign out (the service remembers the session across runs).
    static void AuthenticateSilently(const std::function<void(bool success)>& callback);
    static void SignOut();
    static bool IsAuthenticated();
    // A new code for the signed-in player ("" when signed out); every code is different. It also
    // becomes the current code.
    static void RequestServerAuthCode(const std::function<void(const std::string& code)>& callback);
    // The code issued at the last sign-in or request ("" when signed out).
    static const std::string& CurrentServerAuthCode();
    // The signed-in player's id and display name ("" when signed out).
    static std::string PlayerId();
    static std::string DisplayName();

    static void ScriptSignIn(bool succeeds);
    static void ScriptServerAuthCodePrefix(std::string prefix);
    static void ScriptPlayer(std::string playerId, std::string displayName);
    // Whether the service remembers a session for the silent sign-in.
    static void ScriptRememberedSession(bool remembered);
    static int ServerAuthCodeRequests();
    // Held: requested codes wait until DeliverServerAuthCodes (a code arriving later, as on a device).
    static void ScriptHoldServerAuthCodes(bool held);
    static void DeliverServerAuthCodes();
    static int AuthenticateCount();
    static void Reset();
};
} // namespace Services
