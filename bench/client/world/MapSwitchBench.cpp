// A switch between the bundled game's two maps with their bundles on the device (the first in the
// package, the second in the engine's cache after one fetch): the loading screen's fade in and out,
// the bundles, the set-current command, the managers' re-initialisation, the map scene with its
// decorations, the old scene and bundles unloaded, and the checks after the load. Frames of 1/60 s run
// back to back, so the figure is the work of a switch, not its half-second fades.

#include "support/MapWorld.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace
{
void SwitchBetweenCachedMaps(benchmark::State& state)
{
    MarqueeTest::MapWorld world;
    if (!world.BootToMap() || !world.SwitchToMap("Map_002"))
        throw std::runtime_error("the bundled game did not load its second map");
    bool second = true;
    for (auto _ : state)
    {
        second = !second;
        if (!world.SwitchToMap(second ? "Map_002" : "Map_001"))
            state.SkipWithError("the switch did not end");
    }
}
BENCHMARK(SwitchBetweenCachedMaps)->Unit(benchmark::kMillisecond);
} // namespace
