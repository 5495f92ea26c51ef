// The park simulation's full frame: 2,000 customers visiting 20 stations (goal: under 0.5 ms on one core),
// and the same park with 10,000 customers (goal: under 2.5 ms, the cost linear in people).
//
// The park benchmark map has 20 plain stations with two lines of 20 places each. Every customer of the
// map's pool is out: it walks from the entrance to each unlocked station in its shuffled itinerary,
// queues, is served (one booking each), is turned away when a station is full, and leaves off screen;
// a customer back in the pool steps out again at the entrance at once. Each iteration is one game
// frame of 1/60 s of the whole runtime (the simulation manager, every customer's movement, action
// timer and presentation, lines and stations), measured after 30 s of warm-up.
//
// The "frames:3600" run steps a fixed minute of game time: its counters (with the customers' position
// sum) are the same from run to run and from build to build, so a speed change can be checked not to
// change what the park does (compare its --benchmark_format=json output).

#include "support/ParkSimWorld.h"

#include "simulation/Customer.h"
#include "simulation/SimManager.h"
#include "stations/Line.h"
#include "stations/Station.h"

#include "Engine/Random.h"
#include "Engine/Transform.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
class BenchWorld final : public ParkTest::ParkSimWorld
{
public:
    explicit BenchWorld(int people) : m_People(people) {}
    void TestBody() override {}

    Options GetOptions() const override
    {
        Options options = ParkSimWorld::GetOptions();
        options.m_Overlays.push_back(ParkTest::ParkSimBenchMapFolder());
        // The larger crowd only changes the customer pool's size.
        if (m_People > 2000)
            options.m_Overlays.push_back(ParkTest::ParkSimBenchMapFolder() + "/../ParkSimBench10k");
        options.m_Map = "Map_ParkSimBench";
        options.m_Scene = "ParkSimBenchMap";
        options.m_Step = 1.0f / 60.0f;
        return options;
    }

    void Start()
    {
        SetUp();
        Refill();
        RunSeconds(30.0f);
    }
    void Frame()
    {
        Refill();
        RunFrames(1);
    }
    void Stop() { TearDown(); }

    int Out() const { return static_cast<int>(Customers(true).size()); }
    int Queueing() const
    {
        int count = 0;
        for (const auto& entry : Sim()->GetAllStations())
            if (const Station* station = entry.Get())
                for (const auto& line : station->GetLines())
                    if (const Line* live = line.Get())
                        count += live->GetNumPeopleInLine();
        return count;
    }
    int Booked() const { return GetBookings(); }
    // The sum of every out customer's world coordinates: any change in how they move shows in it.
    double PositionSum() const
    {
        double sum = 0.0;
        for (const Customer* customer : Customers(true))
        {
            const Engine::Vector3 at = customer->GetTransform()->GetPosition();
            sum += static_cast<double>(at.x) + static_cast<double>(at.y) + static_cast<double>(at.z);
        }
        return sum;
    }

private:
    int m_People;

    // Everyone waiting in the pool steps out near the entrance.
    void Refill()
    {
        SimManager* sim = Sim();
        while (sim->CanSpawnCustomer(CustomerType::Normal))
        {
            Customer* customer = sim->GetCustomerFromPool(CustomerType::Normal);
            if (customer == nullptr)
                break;
            const Engine::Vector3 at{Engine::Random::Range(-30.0f, 30.0f), 0.0f,
                                     Engine::Random::Range(-44.0f, -34.0f)};
            if (!customer->TryWarp(at, 3.0f))
                break;
            customer->Init(CustomerType::Normal, nullptr, nullptr);
        }
    }
};

void FullSimulationFrame(benchmark::State& state)
{
    const int people = static_cast<int>(state.range(0));
    BenchWorld world(people);
    world.Start();
    const int bookedBefore = world.Booked();
    for (auto _ : state)
        world.Frame();
    state.counters["customers"] = world.Out();
    state.counters["queueing"] = world.Queueing();
    state.counters["bookings_per_frame"] =
        static_cast<double>(world.Booked() - bookedBefore) / static_cast<double>(state.iterations());
    state.counters["position_sum"] = world.PositionSum();
    state.SetLabel("one 1/60 s frame: " + std::to_string(people) + " customers, 20 stations");
    world.Stop();
}
BENCHMARK(FullSimulationFrame)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond)->MinTime(5.0);
BENCHMARK(FullSimulationFrame)
    ->Name("FullSimulationFrame/frames:3600")
    ->Arg(2000)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3600);
} // namespace
