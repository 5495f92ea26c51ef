// 300 vehicles on the map's roads (goal: a frame under 0.5 ms on one core).
//
// The traffic test map with its parking lot idle (no arrivals) and a ring road of four straight paths
// round the park, each keeping track of its vehicles. 300 vehicles are spread over the ring and drive
// it lap after lap: node-by-node movement, turning, path changes with registration on each path, and
// the stopped-path and merge checks of every tick. Each iteration is one game frame of 1/60 s of the
// whole runtime, measured after 5 s of warm-up.

#include "support/ParkSimWorld.h"

#include "simulation/SimManager.h"
#include "simulation/traffic/TrafficFlowParkingLot.h"
#include "simulation/traffic/TrafficFlowStraightPath.h"
#include "simulation/traffic/TrafficFlowVehicle.h"

#include "Engine/GameObject.h"
#include "Engine/Transform.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
constexpr int kVehicles = 300;
constexpr int kLaps = 1000;

class TrafficBenchWorld final : public ParkTest::ParkSimWorld
{
public:
    void TestBody() override {}

    Options GetOptions() const override
    {
        Options options = ParkSimWorld::GetOptions();
        options.m_Overlays.push_back(TRAFFIC_MAP_DIR);
        options.m_Scene = "TrafficMap";
        options.m_Step = 1.0f / 60.0f;
        return options;
    }

    void Start()
    {
        SetUp();
        Sim()->GetTrafficFlowParkingLot()->SetCanSpawnCustomerVehicles(false);
        const Engine::Vector3 corners[4] = {{-48, 0, -48}, {48, 0, -48}, {48, 0, 48}, {-48, 0, 48}};
        std::vector<TrafficFlowPath*> ring;
        for (int i = 0; i < 4; ++i)
            ring.push_back(Road(corners[i], corners[(i + 1) % 4]));
        std::vector<TrafficFlowPath*> route;
        for (int lap = 0; lap < kLaps; ++lap)
            route.insert(route.end(), ring.begin(), ring.end());
        for (int i = 0; i < kVehicles; ++i)
        {
            auto* vehicle = Engine::GameObject::Create("BenchCar")->AddComponent<TrafficFlowVehicle>();
            vehicle->SetSpeed(8.0f);
            vehicle->SetRotationSpeed(5.0f);
            // Spread over the ring: start on side i mod 4 at a fraction of it.
            std::vector<TrafficFlowPath*> start(route.begin() + i % 4, route.end());
            vehicle->SpawnVehicle(nullptr, start, static_cast<float>(i / 4) / (kVehicles / 4.0f), false);
            m_Vehicles.push_back(vehicle);
        }
        RunSeconds(5.0f);
    }
    void Frame() { RunFrames(1); }
    void Stop() { TearDown(); }

    int Driving() const
    {
        int count = 0;
        for (const TrafficFlowVehicle* vehicle : m_Vehicles)
            count += vehicle->CanDrive() ? 1 : 0;
        return count;
    }

private:
    static TrafficFlowPath* Road(Engine::Vector3 from, Engine::Vector3 to)
    {
        Engine::GameObject* object = Engine::GameObject::Create("BenchRoad");
        auto* path = object->AddComponent<TrafficFlowStraightPath>();
        Engine::GameObject* a = Engine::GameObject::Create("Start", object->GetTransform());
        Engine::GameObject* b = Engine::GameObject::Create("End", object->GetTransform());
        a->GetTransform()->SetPosition(from);
        b->GetTransform()->SetPosition(to);
        path->point1 = a->GetTransform();
        path->point2 = b->GetTransform();
        path->m_keepTrackOfVehiclesOnPath = true;
        return path;
    }

    std::vector<TrafficFlowVehicle*> m_Vehicles;
};

void BM_TrafficFrame(benchmark::State& state)
{
    TrafficBenchWorld world;
    world.Start();
    for (auto _ : state)
        world.Frame();
    state.counters["vehicles_driving"] = world.Driving();
    world.Stop();
}
BENCHMARK(BM_TrafficFrame)->Unit(benchmark::kMillisecond);
} // namespace
