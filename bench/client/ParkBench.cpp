// 2,000 people walking and queueing on the station test map (goal: a frame under 1 ms).
//
// People wander between random points of the map and the three stations; at a station they take the
// shortest line, move up slot by slot, are served (one booking each) and wander on; a full station sends
// them wandering again. Each benchmark iteration is one game frame of 1/60 s, measured after 20 s of
// warm-up so that lines are full and paths are under way.

#include "support/LineVisitBehaviour.h"
#include "support/ParkTestWorld.h"

#include "simulation/Customer.h"
#include "simulation/PersonFieldTypes.h"
#include "stations/Line.h"
#include "stations/Station.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Random.h"
#include "Engine/Runtime.h"
#include "Engine/Transform.h"

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

namespace
{
std::vector<Station*> g_Stations;

// A customer that, once handed back (or turned away), walks to a random point of the map and then to
// a random station, whose behaviour takes it over on arrival.
class WanderingCustomer final : public Customer
{
public:
    void GetNextStation(bool) override { Wander(); }

    void Wander()
    {
        const Engine::Vector3 point{Engine::Random::Range(-40.0f, 40.0f), 0.0f,
                                    Engine::Random::Range(-40.0f, 0.0f)};
        MoveTo(point, 2.0f, [this] { Visit(); });
    }

private:
    void Visit()
    {
        Station* station = g_Stations[static_cast<std::size_t>(
            Engine::Random::Range(0, static_cast<int>(g_Stations.size())))];
        MoveTo(station->GetStationWaypoint(),
               [this, station] {
                   HandOverToBehaviour("LineVisitBehaviour", station,
                                       Station::StationBehaviourType::HeadToStation);
               });
    }
};

class ParkWorld final : public ParkTest::ParkTestWorld
{
public:
    void TestBody() override {}
    void Start(int people)
    {
        SetUp();
        Engine::ComponentRegistry::RegisterComponent<WanderingCustomer>("WanderingCustomer");
        Engine::Navigation::NavMesh::SetPathfindingIterationsPerFrame(250);
        // Longer lines than the map's tuning gives, so that many people queue at once.
        RunScript(R"(from features import maps
_original = maps.GetStationStats
@qsdk.function
def GetStationStats(station_id, index):
    stats = _original(station_id, index)
    stats["capacity"] = [1, 20]
    return stats
)");
        g_Stations = {FindStation("TestStand", 0), FindStation("TestKiosk", 0)};
        for (Station* station : g_Stations)
            station->SetStationStats();
        RaiseCountersUpgrade();
        for (Station* station : g_Stations)
            station->UpdateLevels("");

        for (int i = 0; i < people; ++i)
        {
            Engine::GameObject* object = Engine::GameObject::Create("Person");
            object->GetTransform()->SetPosition(
                {Engine::Random::Range(-40.0f, 40.0f), 0.0f, Engine::Random::Range(-40.0f, -10.0f)});
            auto* agent = object->AddComponent<Engine::Navigation::NavMeshAgent>();
            agent->SetSpeed(4.0f);
            agent->SetAcceleration(40.0f);
            agent->SetRadius(0.3f);
            agent->SetStoppingDistance(0.0f);
            object->AddComponent<ParkTest::LineVisitBehaviour>();
            m_People.push_back(object->AddComponent<WanderingCustomer>());
        }
        for (WanderingCustomer* person : m_People)
            person->Wander();
        RunSeconds(20.0f);
    }
    void Frame() { RunFrames(1); }
    void Stop() { TearDown(); }

    int Queueing() const
    {
        int count = 0;
        for (Station* station : g_Stations)
            for (const auto& line : station->GetLines())
                if (const Line* live = line.Get())
                    count += live->GetNumPeopleInLine();
        return count;
    }

private:
    void RaiseCountersUpgrade()
    {
        RunCommand("team['Currencies']['Regular'] = 10000");
        Call("CommandUpgradeStation", {"TestStand", 0, "Counters"});
    }

    std::vector<WanderingCustomer*> m_People;
};

void PeopleWalkingAndQueueing(benchmark::State& state)
{
    ParkWorld world;
    world.Start(static_cast<int>(state.range(0)));
    for (auto _ : state)
        world.Frame();
    state.counters["queueing"] = world.Queueing();
    state.SetLabel("one 1/60 s frame of the whole runtime");
    world.Stop();
}
BENCHMARK(PeopleWalkingAndQueueing)->Arg(2000)->Unit(benchmark::kMicrosecond)->MinTime(5.0);
} // namespace
