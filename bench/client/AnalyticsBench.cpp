// The analytics plugin's two hot paths over the analytics library (no collector address, so the
// library only stores):
// - the frame statistics that the performance collector reports every frame: the runtime's memory
//   reading, one native call and the error check (goal: under 1 us, with no allocation while the
//   library reports no problem);
// - one catalogue event with ten parameters, recorded natively and logged to the hosted service
//   (goal: under 20 us).

#include "platform/vtganalytics/Corvid.h"

#include "vtganalytics/TestControl.h"

#include "Services/HostedAnalytics.h"

#include "Engine/GarbageCollector.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace
{
// Allocations made on the benchmark's own thread (the library's worker thread stores on its own).
thread_local long t_Allocations = 0;
} // namespace

// Counts every allocation of the process (the replaced forms pair malloc with free, which GCC cannot
// see through when it inlines them).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    ++t_Allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace
{
using VTGAnalytics::Corvid;

void Start()
{
    VTGAnalyticsTest_Shutdown();
    Services::HostedAnalytics::Reset();
    Corvid::InitParams params;
    params.appId = "marquee-bench";
    params.apiKey = "bench-key";
    Corvid::onWake(params);
}

void BM_FrameStatistics(benchmark::State& state)
{
    Start();
    const std::string status = "Discharging";
    // The first call binds the entry point.
    Corvid::reportFrameStatistics(1.0 / 60.0, Engine::GarbageCollector::GetTotalMemory(), 80, status);
    const long before = t_Allocations;
    for (auto _ : state)
        Corvid::reportFrameStatistics(1.0 / 60.0, Engine::GarbageCollector::GetTotalMemory(), 80, status);
    const long allocations = t_Allocations - before;
    state.counters["allocations"] = static_cast<double>(allocations);
    if (allocations != 0)
        state.SkipWithError("the frame path allocated");
}
BENCHMARK(BM_FrameStatistics);

void BM_CatalogueEventToBothServices(benchmark::State& state)
{
    Start();
    std::int64_t i = 0;
    for (auto _ : state)
    {
        Corvid::newEvent("StationUpgraded", "bar_2", 1)
            .addParameter("station_id", "bar_2")
            .addParameter("level", static_cast<std::int32_t>(i))
            .addParameter("prestige", 3)
            .addParameter("multiplier", "1.5X")
            .addParameter("map", "map_1")
            .addParameter("premium", "false")
            .addParameter("cost", 1500)
            .addParameter("manager", "mgr_ada")
            .addParameter("session", 12)
            .addParameter("source", "station_popup")
            .addTransaction("currency", "Regular", -1500, 3200)
            .record();
        Services::HostedAnalytics::LogEvent("station_upgraded", {{"station_id", std::string("bar_2")},
                                                                 {"level", i},
                                                                 {"prestige", std::int64_t{3}},
                                                                 {"multiplier", 1.5},
                                                                 {"map", std::string("map_1")},
                                                                 {"premium", std::string("false")},
                                                                 {"cost", std::int64_t{1500}},
                                                                 {"manager", std::string("mgr_ada")},
                                                                 {"session", std::int64_t{12}},
                                                                 {"source", std::string("station_popup")}});
        ++i;
    }
}
// Both stand-ins keep every event for their test records: a bounded run keeps their memory small.
BENCHMARK(BM_CatalogueEventToBothServices)->Iterations(50000);
} // namespace
