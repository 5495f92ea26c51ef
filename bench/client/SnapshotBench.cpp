// One game-state snapshot on the first map with every station bought in the build office (goal: under 5 ms). Most of its
// cost is the per-station-instance "GetUpgradeLocksWithActs" script call and the upgrades' level and
// cost reads. The bundled game is booted as the app boots it (tests/client/world/support/PlayedGame.h);
// the map scene's own snapshotter is used.

#include "support/PlayedGame.h"

#include "platform/AnalyticsSnapshotter.h"

#include "Engine/GameObject.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
constexpr double BOOT_SECONDS = 120.0;
// The visit to the build office that buys every station: its taps, its close and the unlock presentation.
constexpr double BUY_SECONDS = 120.0;

void BM_Snapshot(benchmark::State& state)
{
    PlayTest::PlayedGame::Options options;
    options.Watch = false;
    PlayTest::PlayedGame game(options);
    if (!game.BootToFirstMap(BOOT_SECONDS))
    {
        state.SkipWithError(("the first map never came up " + game.Describe()).c_str());
        return;
    }
    // Bought through the build office, in the set-up: the timed loop starts on the park it leaves.
    if (const std::string stuck = game.BuyEveryStationInTheOffice(BUY_SECONDS).Stuck; !stuck.empty())
    {
        state.SkipWithError(("the build office sold not every station: " + stuck).c_str());
        return;
    }
    game.Play(2.0);
    AnalyticsSnapshotter* snapshotter = Engine::FindObjectOfType<AnalyticsSnapshotter>();
    if (snapshotter == nullptr)
    {
        state.SkipWithError("the map scene has no snapshotter");
        return;
    }
    for (auto _ : state)
        snapshotter->SendSnapshot();
}
BENCHMARK(BM_Snapshot)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
} // namespace
