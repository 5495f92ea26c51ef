/*
 * Answers logins and picture requests from scripted results, calling back before the call returns.
 * A successful login copies the scripted token and user id into the session and takes the
 * requested permissions as granted. Logout clears the session but keeps the scripts and counters,
 * while Reset puts everything back to the defaults.
 */
#include "Services/SocialLogin.h"

#include <algorithm>
#include <utility>

namespace Services
{
namespace
{
struct State
{
    // Stays in force for later logins until scripted again.
    SocialLogin::LoginResult Next{true, false, ""};
    std::string NextToken = "social-token";
    std::string NextUser = "social-user";
    bool LoggedIn = false;
    std::string Token;
    std::string User;
    std::vector<std::string> Granted;
    bool Tracking = false;
    int Logins = 0;
    SocialLogin::PictureResult Picture{true, "", 128, 128};
    std::vector<std::string> Queries;
};

State& GetState()
{
    static State s_State;
    return s_State;
}
} // namespace

void SocialLogin::Login(const std::vector<std::string>& permissions,
                        const std::function<void(const LoginResult&)>& callback)
{
    State& state = GetState();
    ++state.Logins;
    // Copied, so the callback may script another outcome or reset without changing the result it
    // is reading.
    const LoginResult result = state.Next;
    // A failed or cancelled login leaves an existing session, with its token and permissions,
    // untouched.
    if (result.Success)
    {
        state.LoggedIn = true;
        state.Token = state.NextToken;
        state.User = state.NextUser;
        // Replaces the earlier grants instead of adding to them.
        state.Granted = permissions;
    }
    if (callback)
        callback(result);
}

void SocialLogin::Logout()
{
    State& state = GetState();
    state.LoggedIn = false;
    state.Token.clear();
    state.User.clear();
    state.Granted.clear();
}

bool SocialLogin::IsLoggedIn()
{
    return GetState().LoggedIn;
}

const std::string& SocialLogin::AccessToken()
{
    // A reference to the live field: its text changes with the next login, logout or reset, so
    // copy it to keep it.
    return GetState().Token;
}

const std::string& SocialLogin::UserId()
{
    return GetState().User;
}

bool SocialLogin::HasPermissions(const std::vector<std::string>& permissions)
{
    const std::vector<std::string>& granted = GetState().Granted;
    // An empty list gives true, even while signed out.
    return std::all_of(permissions.begin(), permissions.end(),
                       [&](const std::string& p)
                       { return std::find(granted.begin(), granted.end(), p) != granted.end(); });
}

void SocialLogin::GraphGetPicture(const std::string& query,
                                  const std::function<void(const PictureResult&)>& callback)
{
    State& state = GetState();
    state.Queries.push_back(query);
    PictureResult result = state.Picture;
    // Being signed out overrides the scripted picture; the query has been recorded either way.
    if (!state.LoggedIn)
        result = PictureResult{false, "not logged in", 0, 0};
    if (callback)
        callback(result);
}

void SocialLogin::ScriptSession(std::string accessToken, std::vector<std::string> granted)
{
    State& state = GetState();
    // Signed in even when the token is empty. LoginCount does not rise, and the user id comes from
    // the login script.
    state.LoggedIn = true;
    state.Token = std::move(accessToken);
    state.User = state.NextUser;
    state.Granted = std::move(granted);
}

void SocialLogin::ScriptPicture(PictureResult result)
{
    GetState().Picture = std::move(result);
}

const std::vector<std::string>& SocialLogin::GraphQueries()
{
    return GetState().Queries;
}

void SocialLogin::SetAdvertiserTrackingEnabled(bool enabled)
{
    GetState().Tracking = enabled;
}

bool SocialLogin::AdvertiserTrackingEnabled()
{
    return GetState().Tracking;
}

void SocialLogin::ScriptLogin(LoginResult result, std::string accessToken, std::string userId)
{
    State& state = GetState();
    state.Next = std::move(result);
    state.NextToken = std::move(accessToken);
    state.NextUser = std::move(userId);
}

int SocialLogin::LoginCount()
{
    return GetState().Logins;
}

void SocialLogin::Reset()
{
    GetState() = State{};
}
} // namespace Services
