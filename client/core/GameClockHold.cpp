/*
 * Stops game time while at least one named holder asks for it. The first hold saves the current
 * time scale and sets it to zero; the release that empties the list puts it back, so holders may
 * let go in any order. Release and the queries treat a state that is not found as nothing held.
 */
#include "core/GameClockHold.h"

#include "Engine/RuntimeModule.h"
#include "Engine/Time.h"

#include <algorithm>

namespace
{
struct ClockHolds final : Engine::RuntimeModule
{
    std::vector<std::string> Holders;
    float SavedScale = 1.0f;
};

ClockHolds& State()
{
    return Engine::RuntimeModule::Get<ClockHolds>();
}
} // namespace

void GameClockHold::Hold(std::string_view holder)
{
    ClockHolds& state = State();
    // Holds do not nest: one Release undoes any number of Holds by the same name.
    if (std::find(state.Holders.begin(), state.Holders.end(), holder) != state.Holders.end())
        return;
    // A second holder would save the zero set by the first. From 1.5, A and B hold, A's release
    // keeps 0 and B's restores 1.5.
    if (state.Holders.empty())
        state.SavedScale = Engine::Time::GetTimeScale();
    state.Holders.emplace_back(holder);
    Engine::Time::SetTimeScale(0.0f);
}

void GameClockHold::Release(std::string_view holder)
{
    ClockHolds* state = Engine::RuntimeModule::Find<ClockHolds>();
    if (state == nullptr)
        return;
    const auto found = std::find(state->Holders.begin(), state->Holders.end(), holder);
    if (found == state->Holders.end())
        return;
    state->Holders.erase(found);
    if (state->Holders.empty())
        Engine::Time::SetTimeScale(state->SavedScale);
}

bool GameClockHold::IsHeld()
{
    const ClockHolds* state = Engine::RuntimeModule::Find<ClockHolds>();
    return state != nullptr && !state->Holders.empty();
}

bool GameClockHold::IsHeldBy(std::string_view holder)
{
    const ClockHolds* state = Engine::RuntimeModule::Find<ClockHolds>();
    return state != nullptr &&
           std::find(state->Holders.begin(), state->Holders.end(), holder) != state->Holders.end();
}

// Returns a copy, which does not follow later holds or releases.
std::vector<std::string> GameClockHold::Holders()
{
    const ClockHolds* state = Engine::RuntimeModule::Find<ClockHolds>();
    return state != nullptr ? state->Holders : std::vector<std::string>{};
}

float GameClockHold::SavedTimeScale()
{
    const ClockHolds* state = Engine::RuntimeModule::Find<ClockHolds>();
    return state != nullptr ? state->SavedScale : Engine::Time::GetTimeScale();
}
