#pragma once

// GooglePlayManager: the platform games service as the game uses it (cloud save), over the
// outside-service stand-in: sign-in and sign-out, and the server authorisation code the backend
// exchanges for the player's account. Main thread; the stand-in answers on the calling thread.
//
//   GooglePlayManager::SignIn([](bool success, bool authenticated) { ... });

#include <functional>
#include <optional>
#include <string>

class GooglePlayManager
{
public:
    GooglePlayManager() = delete;

    static bool IsUserLoggedIn();
    // The stored server authorisation code, handed out once (then cleared, and a new one asked for);
    // none while there is none.
    static std::optional<std::string> ConsumeServerAuthCode();
    // Not signed in: the sign-in, then the action with (its success, now authenticated). Signed in:
    // signs out and the action with (true, false).
    static void SignIn(const std::function<void(bool success, bool authenticated)>& done);
    // Forgets the stored code (a new process).
    static void Reset();
};
