// The main scene's HUD in a frame in which nothing changes (goal: under 20 us of work): two production
// boosts and the video multiplier run, the currency header glows, the HUD's boost button counts the
// window down. The bundled game is booted as the app boots it (tests/client/world/support/PlayedGame.h);
// the boosts are started from the stock and the multiplier is claimed by taps on the HUD, as a player
// does. Each iteration is the per-frame work of the HUD and of the service behind it: the boost
// service's end checks, the boost button's countdown and the glow's pulse.

#include "support/PlayedGame.h"

#include "economy/BoostActiveGlow.h"
#include "economy/BoostButton.h"
#include "economy/BoostManager.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"

#include "Engine/GameObject.h"

#include <benchmark/benchmark.h>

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
    QSDK::Plugin::CallQSDKFunction("CommandActivateBoost", "earnings_2x");
    QSDK::Plugin::CallQSDKFunction("CommandActivateBoost", "speed_2x");
    Marquee::Player::TapDriver driver = game.Driver();
    game.Play(1.0);
    if (!driver.TapRegistered("HUD/BoostButton") ||
        !driver.FramesUntil(
            [] { return Marquee::Player::TapDriver::CheckRegistered("MarketingBoost/Claim").Pressable; },
            600) ||
        !driver.TapRegistered("MarketingBoost/Claim") ||
        !driver.FramesUntil([] { return BoostManager::GetRemainingVidMultBoostTime() > 0.0f; }, 600) ||
        !driver.FramesUntil(
            [] { return Marquee::Player::TapDriver::CheckRegistered("MarketingBoost/Close").Pressable; },
            600) ||
        !driver.TapRegistered("MarketingBoost/Close"))
    {
        state.SkipWithError("the multiplier could not be claimed by taps");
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
