// The production-rate record of the first map with every station bought (goal: a call under 200 us).
//
// The bundled game is booted as the app boots it (tests/client/world/support/PlayedGame.h) and every
// locked station bought through the build office, with a production boost and the video multiplier running. Each iteration is one
// call of "GetProductionRateData" through the bridge, with the rate read from the answer as the currency
// header reads it.

#include "support/PlayedGame.h"

#include "economy/BoostManager.h"
#include "economy/ProductionRateData.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
constexpr double BOOT_SECONDS = 120.0;
// The visit to the build office that buys every station: its taps, its close and the unlock presentation.
constexpr double BUY_SECONDS = 120.0;

void BM_GetProductionRateData(benchmark::State& state)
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
    QSDK::Plugin::CallQSDKFunction(QSDK::Param("CommandActivateBoost"), QSDK::Param("earnings_2x"));
    QSDK::Plugin::CallQSDKFunction(QSDK::Param("CommandAddVidMult"));
    game.Play(1.0);
    double rate = 0.0;
    for (auto _ : state)
    {
        const auto record = ProductionRateData::FromNode(ProductionRateData::Fetch());
        rate = record.has_value() ? record->Map : -1.0;
        benchmark::DoNotOptimize(rate);
    }
    state.counters["map_per_sec"] = rate;
    state.counters["running_boosts"] = static_cast<double>(BoostManager::ActiveProdBoosts().size());
}
BENCHMARK(BM_GetProductionRateData)->Unit(benchmark::kMicrosecond);
} // namespace
