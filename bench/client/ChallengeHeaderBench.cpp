// The challenge header's frame during a run (goal: under 15 us of work). The bundled game is booted as
// the app boots it (tests/client/world/support/PlayedGame.h) and the bundled challenge of the first map
// is started through the challenge manager (its "map complete" gate opened by the script for the bench);
// the map loader switches into the run. Each iteration is the header's per-frame work: the time left
// asked from the script, the timer text when it changes, and the end checks.

#include "support/PlayedGame.h"

#include "goals/ChallengeHeader.h"
#include "goals/ChallengesManager.h"
#include "world/MapLoader.h"

#include "Engine/GameObject.h"

#include "qsdkplugin/TestControl.h"

#include <benchmark/benchmark.h>

namespace
{
void BM_ChallengeHeaderFrameDuringARun(benchmark::State& state)
{
    PlayTest::PlayedGame::Options options;
    options.Watch = false;
    PlayTest::PlayedGame game(options);
    if (!game.BootToFirstMap(120.0))
    {
        state.SkipWithError("the first map never came up");
        return;
    }
    if (QSDKTest_RunScript(
            "from features import challenges\nchallenges.offered = lambda team, map_id: True\n") != 1)
    {
        state.SkipWithError("the script could not open the challenge");
        return;
    }
    if (!game.PlayUntil([] { return MapLoader::Instance() != nullptr && !MapLoader::Instance()->IsBusy(); },
                        60.0))
    {
        state.SkipWithError("the boot's map load never ended");
        return;
    }
    ChallengesManager::StartChallengeMode("Map_001", "CH_Map001_Rush");
    if (!game.PlayUntil([] { return ChallengesManager::IsInChallengeMode(); }, 60.0))
    {
        state.SkipWithError("the run never started");
        return;
    }
    game.Play(2.0);
    ChallengeHeader* header = Engine::FindObjectOfType<ChallengeHeader>();
    if (header == nullptr || header->ChallengeMapId().empty() || header->Frozen())
    {
        state.SkipWithError("the header does not show the run");
        return;
    }
    for (auto _ : state)
        header->OnFrame();
    state.counters["tiers_reached"] = header->NumTiersReached();
}
BENCHMARK(BM_ChallengeHeaderFrameDuringARun)->Unit(benchmark::kMicrosecond);
} // namespace
