#include "Services/GamesServiceSignIn.h"

#include <utility>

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
};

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
    if (callback)
        callback(state.Succeeds);
}

void GamesServiceSignIn::SignOut()
{
    GetState().Authenticated = false;
}

bool GamesServiceSignIn::IsAuthenticated()
{
    return GetState().Authenticated;
}

void GamesServiceSignIn::RequestServerAuthCode(const std::function<void(const std::string& code)>& callback)
{
    State& state = GetState();
    const std::string code = state.Authenticated ? state.Prefix + std::to_string(++state.Codes) : "";
    if (callback)
        callback(code);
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
