#include "Services/GamesServiceSignIn.h"

#include <utility>
#include <vector>

namespace Services
{
namespace
{
struct State
{
    bool Succeeds = true;
    bool Authenticated = false;
    std::string Prefix = "games-auth-";
    int Codes = 0;
    int Authentications = 0;
    int Requests = 0;
    std::string Current;
    std::string Player = "games-player-1";
    std::string Name = "Local Player";
    bool Held = false;
    bool Remembered = false;
    std::vector<std::pair<std::function<void(const std::string&)>, std::string>> Waiting;
};

std::string NewCode(State& state)
{
    return state.Prefix + std::to_string(++state.Codes) + "." + state.Player;
}

State& GetState()
{
    static State s_State;
    return s_State;
}
} // namespace

void GamesServiceSignIn::Authenticate(const std::function<void(bool success)>& callback)
{
    State& state = GetState();
    ++state.Authentications;
    state.Authenticated = state.Succeeds;
    state.Remembered = state.Remembered || state.Succeeds;
    state.Current = state.Authenticated ? NewCode(state) : "";
    if (callback)
        callback(state.Succeeds);
}

void GamesServiceSignIn::AuthenticateSilently(const std::function<void(bool success)>& callback)
{
    State& state = GetState();
    ++state.Authentications;
    const bool success = state.Remembered && state.Succeeds;
    state.Authenticated = state.Authenticated || success;
    if (success)
        state.Current = NewCode(state);
    if (callback)
        callback(success);
}

void GamesServiceSignIn::ScriptRememberedSession(bool remembered)
{
    GetState().Remembered = remembered;
}

void GamesServiceSignIn::SignOut()
{
    GetState().Authenticated = false;
    GetState().Remembered = false;
    GetState().Current.clear();
}

bool GamesServiceSignIn::IsAuthenticated()
{
    return GetState().Authenticated;
}

void GamesServiceSignIn::RequestServerAuthCode(const std::function<void(const std::string& code)>& callback)
{
    State& state = GetState();
    ++state.Requests;
    state.Current = state.Authenticated ? NewCode(state) : "";
    const std::string code = state.Current;
    if (state.Held)
    {
        state.Waiting.emplace_back(callback, code);
        return;
    }
    if (callback)
        callback(code);
}

void GamesServiceSignIn::ScriptHoldServerAuthCodes(bool held)
{
    GetState().Held = held;
}

void GamesServiceSignIn::DeliverServerAuthCodes()
{
    // A callback may ask again: the waiting list is taken first.
    auto waiting = std::move(GetState().Waiting);
    GetState().Waiting.clear();
    for (auto& [callback, code] : waiting)
    {
        if (callback)
            callback(code);
    }
}

const std::string& GamesServiceSignIn::CurrentServerAuthCode()
{
    return GetState().Current;
}

std::string GamesServiceSignIn::PlayerId()
{
    return GetState().Authenticated ? GetState().Player : "";
}

std::string GamesServiceSignIn::DisplayName()
{
    return GetState().Authenticated ? GetState().Name : "";
}

void GamesServiceSignIn::ScriptPlayer(std::string playerId, std::string displayName)
{
    GetState().Player = std::move(playerId);
    GetState().Name = std::move(displayName);
}

int GamesServiceSignIn::ServerAuthCodeRequests()
{
    return GetState().Requests;
}

void GamesServiceSignIn::ScriptSignIn(bool succeeds)
{
    GetState().Succeeds = succeeds;
}

void GamesServiceSignIn::ScriptServerAuthCodePrefix(std::string prefix)
{
    GetState().Prefix = std::move(prefix);
}

int GamesServiceSignIn::AuthenticateCount()
{
    return GetState().Authentications;
}

void GamesServiceSignIn::Reset()
{
    GetState() = State{};
}
} // namespace Services
