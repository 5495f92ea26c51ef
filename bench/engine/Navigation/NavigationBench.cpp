// Navigation on a map-sized mesh (200 x 200 units with a grid of 64 buildings): 1,000 agents moved
// per frame, re-sent when they arrive (goal: under 1 ms a frame); one path query across the map
// (goal: under 50 us); and the build of the map's mesh (for information).

#include "Engine/Behaviour.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Navigation/NavMeshSource.h"
#include "Engine/Navigation/NavMeshSurface.h"
#include "Engine/Navigation/NavigationTypes.h"
#include "Engine/Runtime.h"
#include "Engine/Transform.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace
{
using Engine::Vector3;
using namespace Engine::Navigation;

constexpr float kHalf = 100.0f;

void Box(const char* name, Vector3 center, Vector3 size, const char* area)
{
    Engine::GameObject* go = Engine::GameObject::Create(name);
    go->GetTransform()->SetPosition(center);
    auto* source = go->AddComponent<NavMeshSource>();
    source->SetBox({}, size);
    source->SetArea(area);
}

// The floor and an 8 x 8 grid of 12 x 12 buildings with streets between them.
NavMeshSurface* BuildMap()
{
    Box("Ground", {0, -0.1f, 0}, {2 * kHalf, 0.2f, 2 * kHalf}, "Walkable");
    for (int i = 0; i < 8; ++i)
    {
        for (int j = 0; j < 8; ++j)
        {
            Box("Building",
                {-87.5f + 25.0f * static_cast<float>(i), 3, -87.5f + 25.0f * static_cast<float>(j)},
                {12, 6, 12}, "Not Walkable");
        }
    }
    Engine::GameObject* map = Engine::GameObject::Create("Map");
    map->SetActive(false);
    auto* surface = map->AddComponent<NavMeshSurface>();
    surface->SetRegion({}, {2 * kHalf + 10, 20, 2 * kHalf + 10});
    surface->SetVoxelSize(0.25f);
    map->SetActive(true);
    return surface;
}

// A point in a street (between buildings), from a fixed random source.
Vector3 StreetPoint(std::mt19937& random)
{
    std::uniform_int_distribution<int> street(0, 8);
    std::uniform_real_distribution<float> along(-95.0f, 95.0f);
    const float across = -100.0f + 25.0f * static_cast<float>(street(random)) + 3.0f;
    return random() % 2 == 0 ? Vector3{across, 0, along(random)} : Vector3{along(random), 0, across};
}

// Sends every agent that has arrived to a new street point, as the park's movers do.
class Dispatcher : public Engine::Behaviour
{
public:
    std::vector<NavMeshAgent*> m_Agents;
    std::mt19937 m_Random{7};

protected:
    void Update() override
    {
        for (NavMeshAgent* agent : m_Agents)
        {
            if (!agent->GetPathPending() && agent->GetRemainingDistance() <= agent->GetStoppingDistance())
            {
                agent->SetDestination(StreetPoint(m_Random));
            }
        }
    }
};

void BM_MoveAgents(benchmark::State& state)
{
    Engine::Debug::SetConsoleOutput(false);
    Engine::Runtime runtime;
    RegisterTypes();
    BuildMap();
    NavMesh::SetPathfindingIterationsPerFrame(250);
    auto* dispatcher = Engine::GameObject::Create("Dispatcher")->AddComponent<Dispatcher>();
    std::mt19937 random(3);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
    {
        Engine::GameObject* go = Engine::GameObject::Create("Agent");
        go->GetTransform()->SetPosition(StreetPoint(random));
        dispatcher->m_Agents.push_back(go->AddComponent<NavMeshAgent>());
    }
    // Let every first path be found so the frames measured are frames of walking.
    for (int i = 0; i < 600; ++i)
    {
        runtime.Tick(1.0f / 60.0f);
    }
    for (auto _ : state)
    {
        runtime.Tick(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_MoveAgents)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_PathAcrossTheMap(benchmark::State& state)
{
    Engine::Debug::SetConsoleOutput(false);
    Engine::Runtime runtime;
    RegisterTypes();
    BuildMap();
    NavMeshPath path;
    for (auto _ : state)
    {
        NavMesh::CalculatePath({-97, 0, -97}, {97, 0, 97}, NavMesh::kAllAreas, path);
        benchmark::DoNotOptimize(path.GetCorners().data());
    }
    state.counters["corners"] = static_cast<double>(path.GetCorners().size());
}
BENCHMARK(BM_PathAcrossTheMap)->Unit(benchmark::kMicrosecond);

void BM_BuildMap(benchmark::State& state)
{
    Engine::Debug::SetConsoleOutput(false);
    Engine::Runtime runtime;
    RegisterTypes();
    NavMeshSurface* surface = BuildMap();
    for (auto _ : state)
    {
        surface->BuildNavMesh();
    }
    state.counters["polygons"] = surface->GetPolygonCount();
}
BENCHMARK(BM_BuildMap)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace
