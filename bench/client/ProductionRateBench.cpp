// The production-rate record of the first map with every station bought (goal: a call under 200 us).
//
// The bundled game is booted as the app boots it (tests/client/world/support/PlayedGame.h) and every
// locked station bought, with a production boost and the video multiplier running. Each iteration is one
// call of "GetProductionRateData" through the bridge, with the rate read from the answer as the currency
// header reads it.

#include "support/PlayedGame.h"

#include "economy/BoostManager.h"
#include "economy/ProductionRateData.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr double BOOT_SECONDS = 120.0;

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
    game.BuyEveryLockedStation();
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
