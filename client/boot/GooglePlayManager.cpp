/*
 * Signs the player in and out and keeps one server authorisation code in process-wide state.
 * Silent and prompted sign-ins both end in OnSignIn, which connects the backend and asks for a
 * code; consuming that code asks for the next one.
 */
#include "boot/GooglePlayManager.h"

#include "qsdk/Plugin.h"

#include "Services/GamesServiceSignIn.h"

#include "Engine/Debug.h"

namespace
{
std::optional<std::string> s_ServerAuthCode;
bool s_Started = false;

void RequestServerAuthCode()
{
    Services::GamesServiceSignIn::RequestServerAuthCode(
        [](const std::string& code)
        {
            // An empty answer is stored as no code, so callers never receive an empty string as a
            // code.
            if (code.empty())
                s_ServerAuthCode.reset();
            else
                s_ServerAuthCode = code;
        });
}
} // namespace

bool GooglePlayManager::IsUserLoggedIn()
{
    return Services::GamesServiceSignIn::IsAuthenticated();
}

std::optional<std::string> GooglePlayManager::ConsumeServerAuthCode()
{
    std::optional<std::string> code = std::move(s_ServerAuthCode);
    // Moving from an optional leaves it engaged, so it is cleared explicitly. This must precede
    // the request, whose answer may arrive within the call and would otherwise be erased.
    s_ServerAuthCode.reset();
    if (IsUserLoggedIn())
        RequestServerAuthCode();
    return code;
}

void GooglePlayManager::ConsumeServerAuthCode(
    bool, const std::function<void(const std::optional<std::string>&)>& callback)
{
    if (callback)
        callback(ConsumeServerAuthCode());
}

std::string GooglePlayManager::GetUserDisplayName()
{
    return Services::GamesServiceSignIn::DisplayName();
}

void GooglePlayManager::OnSignIn(bool success,
                                 const std::function<void(bool success, bool authenticated)>& done)
{
    if (success)
    {
        QSDK::Plugin::CallQSDKFunction(CONNECT_COMMAND, Services::GamesServiceSignIn::CurrentServerAuthCode(),
                                       Services::GamesServiceSignIn::PlayerId());
        RequestServerAuthCode();
    }
    else
    {
        Engine::Debug::Log("GooglePlayManager: the sign-in failed");
    }
    if (done)
        done(success, IsUserLoggedIn());
}

void GooglePlayManager::Start()
{
    if (s_Started)
        return;
    // Set before the sign-in, so a second Start() does nothing even if the first attempt fails.
    s_Started = true;
    Services::GamesServiceSignIn::AuthenticateSilently([](bool success) { OnSignIn(success, nullptr); });
}

void GooglePlayManager::SignIn(const std::function<void(bool success, bool authenticated)>& done)
{
    if (IsUserLoggedIn())
    {
        Services::GamesServiceSignIn::SignOut();
        // The code belonged to the player who just left and must not be handed out for the next
        // one.
        s_ServerAuthCode.reset();
        if (done)
            done(true, false);
        return;
    }
    Services::GamesServiceSignIn::Authenticate([done](bool success) { OnSignIn(success, done); });
}

void GooglePlayManager::Reset()
{
    s_ServerAuthCode.reset();
    s_Started = false;
}
