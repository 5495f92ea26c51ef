#include "Services/RewardedVideo.h"

namespace Services
{
namespace
{
struct State
{
    bool m_Available = true;
    RewardedVideo::Outcome m_Outcome = RewardedVideo::Outcome::Completed;
    std::vector<std::string> m_Shown;
};

State& Get()
{
    static State state;
    return state;
}
} // namespace

bool RewardedVideo::IsAvailable()
{
    return Get().m_Available;
}

void RewardedVideo::Show(const std::string& placement, const std::function<void(Outcome)>& onFinished)
{
    State& state = Get();
    const Outcome outcome = state.m_Available ? state.m_Outcome : Outcome::Failed;
    if (state.m_Available)
        state.m_Shown.push_back(placement);
    if (onFinished)
        onFinished(outcome);
}

void RewardedVideo::ScriptAvailable(bool available)
{
    Get().m_Available = available;
}

void RewardedVideo::ScriptOutcome(Outcome outcome)
{
    Get().m_Outcome = outcome;
}

const std::vector<std::string>& RewardedVideo::Shown()
{
    return Get().m_Shown;
}

void RewardedVideo::Reset()
{
    Get() = State{};
}
} // namespace Services
