// The first map's whole park at its busiest (goal: a simulation frame under 1 ms on one core).
//
// The bundled game is booted as the app boots it (tests/client/world/support/PlayedGame.h), every
// station bought through the build office and every upgrade at its last level, cars sent at the parking lot's shortest arrival
// time, the player claiming every bus, and played for ten minutes of game time so that the park is as
// full as it gets (its parking places and teleporter pads bound it). Each iteration is then one game
// frame of 1/60 s of the whole runtime: simulation, traffic, stations, the SDK's frame and the UI.

#include "support/PlayedGame.h"

#include "simulation/Customer.h"
#include "simulation/CustomerPool.h"
#include "simulation/SimManager.h"
#include "simulation/traffic/TrafficFlowParkingLot.h"

#include "Engine/GameObject.h"

#include <benchmark/benchmark.h>

#include <string>

#include <algorithm>

namespace
{
constexpr double BOOT_SECONDS = 120.0;
// The visit to the build office that buys every station: its taps, its close and the unlock presentation.
constexpr double BUY_SECONDS = 120.0;
constexpr double FILL_SECONDS = 10.0 * 60.0;

int CustomersOut()
{
    int out = 0;
    for (const CustomerPool* pool : Engine::FindObjectsOfType<CustomerPool>())
        for (const Customer* customer : pool->GetGameObject()->GetComponentsInChildren<Customer>(true))
            out += customer->GetGameObject()->GetActiveSelf() ? 1 : 0;
    return out;
}

void BM_FirstMapFrame(benchmark::State& state)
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
    game.UpgradeEveryStation();
    if (TrafficFlowParkingLot* lot = game.Sim()->GetTrafficFlowParkingLot())
        lot->ModifyVehicleSpawnRate(lot->GetMinSpawnTime() - lot->GetVehicleSpawnRate());
    game.Play(FILL_SECONDS);

    int least = CustomersOut();
    int most = least;
    // A count of its own: state.iterations() reads 0 inside the timed loop, which made every frame count.
    int frames = 0;
    for (auto _ : state)
    {
        game.Frame();
        if (++frames % 60 == 0)
        {
            const int out = CustomersOut();
            least = std::min(least, out);
            most = std::max(most, out);
        }
    }
    state.counters["frames"] = frames;
    state.counters["customers_out_min"] = least;
    state.counters["customers_out_max"] = most;
}
// One park, played once: 30 s of game time measured.
BENCHMARK(BM_FirstMapFrame)->Unit(benchmark::kMicrosecond)->Iterations(1800);
} // namespace
