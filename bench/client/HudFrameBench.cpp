// The main scene's HUD in a frame in which nothing changes (goal: under 20 us of work): two production
// boosts and the video multiplier run, the currency header glows, the HUD's boost button counts the
// window down. The bundled game is booted as the app boots it (tests/client/world/support/PlayedGame.h);
// the boosts are started from the stock and the multiplier is claimed by taps on the HUD, as a player
// does. Each iteration is the per-frame work of the HUD and of the service behind it: the boost
// service's end checks, the boost button's countdown and the glow's pulse.

#include "support/PlayedGame.h"

#include "ScriptedPlayer.h"

#include "economy/BoostActiveGlow.h"
#include "economy/BoostButton.h"
#include "economy/BoostManager.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"

#include "Engine/GameObject.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{
void BM_HudFrameWithTwoBoostsAndTheMultiplier(benchmark::State& state)
{
    PlayTest::PlayedGame::Options options;
    options.Watch = false;
    PlayTest::PlayedGame game(options);
    if (!game.BootToFirstMap(120.0))
    {
        state.SkipWithError("the first map never came up");
        return;
    }
    // A new game opens on the welcome tutorial, whose popup covers the HUD: it is read through first,
    // as a player reads it.
    std::vector<std::string> lines;
    Marquee::Player::ScriptedPlayer reader(
        game.Driver(), [&](const std::string& line) { lines.push_back(line); }, 300,
        Marquee::Player::ScriptedPlayer::Plan::GoalsOnly);
    const auto welcomeRead = [&]
    {
        return std::any_of(lines.begin(), lines.end(),
                           [](const std::string& line) { return line.find("Great work!") != std::string::npos; });
    };
    if (!game.PlayWith(reader, welcomeRead, 120.0) || !welcomeRead())
    {
        state.SkipWithError("the welcome tutorial was not read through");
        return;
    }
    game.Play(2.0);
    QSDK::Plugin::CallQSDKFunction("CommandActivateBoost", "earnings_2x");
    QSDK::Plugin::CallQSDKFunction("CommandActivateBoost", "speed_2x");
    Marquee::Player::TapDriver driver = game.Driver();
    game.Play(1.0);
    // Each step of the claim, as the player takes it; a failure names the step and what the tap met.
    std::string failed;
    const auto tap = [&](const char* path)
    {
        const Marquee::Player::TapOutcome outcome = driver.TapRegistered(path);
        if (!outcome)
            failed = std::string(path) + ": " + outcome.Reason;
        return static_cast<bool>(outcome);
    };
    const auto until = [&](const char* what, const std::function<bool()>& condition)
    {
        if (!driver.FramesUntil(condition, 600))
            failed = std::string("waited for ") + what;
        return failed.empty();
    };
    if (!tap("HUD/BoostButton") ||
        !until("the claim button",
               [] { return Marquee::Player::TapDriver::CheckRegistered("MarketingBoost/Claim").Pressable; }) ||
        !tap("MarketingBoost/Claim") ||
        !until("the multiplier to run", [] { return BoostManager::GetRemainingVidMultBoostTime() > 0.0f; }) ||
        !until("the close button",
               [] { return Marquee::Player::TapDriver::CheckRegistered("MarketingBoost/Close").Pressable; }) ||
        !tap("MarketingBoost/Close"))
    {
        state.SkipWithError(("the multiplier could not be claimed by taps: " + failed).c_str());
        return;
    }
    game.Play(1.0);
    BoostButton* button = Engine::FindObjectOfType<BoostButton>();
    BoostActiveGlow* glow = Engine::FindObjectOfType<BoostActiveGlow>();
    if (button == nullptr || glow == nullptr || BoostManager::ActiveProdBoosts().size() != 2 ||
        !glow->IsActive())
    {
        state.SkipWithError("the HUD does not show two boosts and the multiplier");
        return;
    }
    for (auto _ : state)
    {
        BoostManager::AdvanceFrame();
        button->OnFrame();
        glow->UpdateEffect();
    }
    state.counters["running_boosts"] = static_cast<double>(BoostManager::ActiveProdBoosts().size());
}
BENCHMARK(BM_HudFrameWithTwoBoostsAndTheMultiplier)->Unit(benchmark::kMicrosecond);
} // namespace
