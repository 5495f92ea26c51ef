/*
 * Records support-desk installs and screen requests, and answers them from two scripted switches.
 * Both screens go through Show, which needs a successful install first and then the switch that
 * lets screens open. Counters tell how often something was asked for, while the last shown screen
 * changes only on success.
 */
#include "Services/SupportDesk.h"

namespace Services
{
namespace
{
struct State
{
    bool InstallSucceeds = true;
    bool Opens = true;
    bool Installed = false;
    int Installs = 0;
    SupportDesk::Installation Settings;
    int FAQRequests = 0;
    int ConversationRequests = 0;
    SupportDesk::Shown Last;
};

State& GetState()
{
    static State s_State;
    return s_State;
}

bool Show(SupportDesk::Screen what, const SupportDesk::ConfigMap& config)
{
    State& state = GetState();
    // Counted before the checks, so refused requests are included.
    if (what == SupportDesk::Screen::FAQ)
        ++state.FAQRequests;
    else
        ++state.ConversationRequests;
    if (!state.Installed || !state.Opens)
        return false;
    // A refused request leaves the previous screen and its configuration here.
    state.Last = SupportDesk::Shown{what, config};
    return true;
}
} // namespace

bool SupportDesk::Install(const std::string& apiKey, const std::string& domain, const std::string& appId,
                          const ConfigMap& config)
{
    State& state = GetState();
    ++state.Installs;
    // The settings are stored even if the install fails, so Installed returns the last attempt.
    state.Settings = Installation{apiKey, domain, appId, config};
    // A failed repeat install also ends an earlier successful one.
    state.Installed = state.InstallSucceeds;
    return state.Installed;
}

bool SupportDesk::IsInstalled()
{
    return GetState().Installed;
}

bool SupportDesk::ShowFAQ(const ConfigMap& config)
{
    return Show(Screen::FAQ, config);
}

bool SupportDesk::ShowConversation(const ConfigMap& config)
{
    return Show(Screen::Conversation, config);
}

void SupportDesk::ScriptInstall(bool succeeds)
{
    GetState().InstallSucceeds = succeeds;
}

void SupportDesk::ScriptAnswer(bool opens)
{
    GetState().Opens = opens;
}

int SupportDesk::InstallCount()
{
    return GetState().Installs;
}

const SupportDesk::Installation& SupportDesk::Installed()
{
    return GetState().Settings;
}

int SupportDesk::FAQRequests()
{
    return GetState().FAQRequests;
}

int SupportDesk::ConversationRequests()
{
    return GetState().ConversationRequests;
}

const SupportDesk::Shown& SupportDesk::LastShown()
{
    return GetState().Last;
}

void SupportDesk::Reset()
{
    GetState() = State{};
}
} // namespace Services
