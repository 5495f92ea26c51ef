// One game-state snapshot on the first map with every station bought (goal: under 5 ms). Most of its
// cost is the per-station-instance "GetUpgradeLocksWithActs" script call and the upgrades' level and
// cost reads. The bundled game is booted as the app boots it (tests/client/world/support/PlayedGame.h);
// the map scene's own snapshotter is used.

#include "support/PlayedGame.h"

#include "platform/AnalyticsSnapshotter.h"

#include "Engine/GameObject.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr double BOOT_SECONDS = 120.0;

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
    game.BuyEveryLockedStation();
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
