// A cold boot on the bundled content, from process start (build configuration, SDK and script start)
// to the first frame of the map scenes after the hand-over, with frames of 1/60 s run back to back.
// Goal: under 200 ms. The fresh device's boot includes the consent, the installation and a new team;
// the returning player's boot loads the stored team.

#include "support/BootTestSession.h"

#include "Engine/SceneManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace
{
bool HandedOver(MarqueeTest::BootTestSession& session)
{
    return session.PumpUntil(
        [&session]
        {
            session.PressConsentContinue();
            return Engine::SceneManager::GetSceneByName("MapLoader").IsValid() &&
                   !Engine::SceneManager::GetSceneByName("BootflowScene").IsValid();
        },
        1200);
}

void ColdBootFreshDevice(benchmark::State& state)
{
    for (auto _ : state)
    {
        auto session = std::make_unique<MarqueeTest::BootTestSession>();
        if (!HandedOver(*session))
            state.SkipWithError("the boot did not complete");
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(ColdBootFreshDevice)->Unit(benchmark::kMillisecond);

void ColdBootReturningPlayer(benchmark::State& state)
{
    MarqueeTest::BootTestSession session;
    if (!HandedOver(session))
        throw std::runtime_error("the first boot did not complete");
    for (auto _ : state)
    {
        state.PauseTiming();
        session.StopProcess(); // the previous process's end (storage closed) is not the boot
        state.ResumeTiming();
        session.StartProcess();
        if (!HandedOver(session))
            state.SkipWithError("the boot did not complete");
    }
}
BENCHMARK(ColdBootReturningPlayer)->Unit(benchmark::kMillisecond);
} // namespace
