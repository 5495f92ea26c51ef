#pragma once

// GooglePlayManager: the platform games service as the game uses it (cloud save, account linking),
// over the outside-service stand-in: sign-in and sign-out, and the server authorisation code the
// backend exchanges for the player's account. After every successful sign-in the SDK's current code
// and the player id go to the backend ("CommandConnectGoogleGameServices") and a fresh code is asked
// for, kept until consumed. A failed sign-in sends nothing. Codes never reach a log. Main thread; the
// stand-in answers on the calling thread.
//
//   GooglePlayManager::SignIn([](bool success, bool authenticated) { ... });

#include <functional>
#include <optional>
#include <string>

class GooglePlayManager
{
public:
    GooglePlayManager() = delete;

    static constexpr const char* CONNECT_COMMAND = "CommandConnectGoogleGameServices";

    // Once per process (the boot flow calls it at its first cold boot, with the team loaded): a silent
    // sign-in (no prompt) whose answer runs the sign-in step, without an action.
    static void Start();
    static bool IsUserLoggedIn();
    // The signed-in player's display name ("" when signed out).
    static std::string GetUserDisplayName();
    // The stored server authorisation code, handed out once (then cleared, and a new one asked for);
    // none while there is none.
    static std::optional<std::string> ConsumeServerAuthCode();
    // Hands ConsumeServerAuthCode() to the callback, when one is given; the flag has no effect.
    static void ConsumeServerAuthCode(bool reauthenticate,
                                      const std::function<void(const std::optional<std::string>&)>& callback);
    // Not signed in: the sign-in, then the action with (its success, now authenticated). Signed in:
    // signs out and the action with (true, false).
    static void SignIn(const std::function<void(bool success, bool authenticated)>& done);
    // Forgets the stored code and the start (a new process).
    static void Reset();

private:
    // The sign-in step: on success the connect and a fresh code; then the action, when given.
    static void OnSignIn(bool success, const std::function<void(bool success, bool authenticated)>& done);
};
