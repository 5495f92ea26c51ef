// Display formats that screens rebuild whenever an amount or a countdown changes.
#include "core/BigNumber.h"
#include "core/TimeSpan.h"
#include "core/TimerUtils.h"

#include <benchmark/benchmark.h>

namespace
{
// Times three text conversions, each on a value that grows by one per iteration, so no two
// iterations format the same input; DoNotOptimize keeps the unused strings from being optimized
// away.
void BigNumberMillions(benchmark::State& state)
{
    double amount = 2.5e6;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(BigNumber(amount).ToString(true, false, true));
        amount += 1.0;
    }
}
BENCHMARK(BigNumberMillions);

void BigNumberGrouped(benchmark::State& state)
{
    double amount = 123456.78;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(BigNumber(amount).ToString());
        amount += 1.0;
    }
}
BENCHMARK(BigNumberGrouped);

void TimerText(benchmark::State& state)
{
    // 86400 + 3600 + 60 + 1: one day, one hour, one minute and one second, so no unit starts at
    // zero.
    int64_t seconds = 90061;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(TimerUtils::TimeSpanToString(TimeSpan::FromWholeSeconds(seconds)));
        ++seconds;
    }
}
BENCHMARK(TimerText);
} // namespace
