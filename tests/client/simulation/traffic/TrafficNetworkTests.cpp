// The traffic network on a bare runtime: spline generation, stopping points, stop propagation along
// linked paths, queue indices, the merge gap test, parking-row hand-out and the ambient route builder.

#include "simulation/traffic/CatmullRomSpline.h"
#include "simulation/traffic/TrafficFlowCurvedPath.h"
#include "simulation/traffic/TrafficFlowManager.h"
#include "simulation/traffic/TrafficFlowParkingRow.h"
#include "simulation/traffic/TrafficFlowParkingSpot.h"
#include "simulation/traffic/TrafficFlowStraightPath.h"
#include "simulation/traffic/TrafficFlowVehicle.h"

#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Runtime.h"
#include "Engine/Transform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using Vec = Engine::Vector3;

// Gives each test its own runtime and helpers that build small pieces of road. The helpers return
// raw pointers, which the tests never delete.
class TrafficNetworkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Runtime = std::make_unique<Engine::Runtime>();
        m_Runtime->Start();
    }
    void TearDown() override { m_Runtime.reset(); }

    // Sets the end points and options but calculates nothing. The stopping-point tests call
    // CalculateTotalDistanceOfPath and then CalculateStoppingPoints themselves.
    TrafficFlowStraightPath* Straight(Vec from, Vec to, float spacing = 10.0f, bool canStop = true)
    {
        Engine::GameObject* object = Engine::GameObject::Create("Straight");
        auto* path = object->AddComponent<TrafficFlowStraightPath>();
        Engine::GameObject* a = Engine::GameObject::Create("Start", object->GetTransform());
        Engine::GameObject* b = Engine::GameObject::Create("End", object->GetTransform());
        a->GetTransform()->SetPosition(from);
        b->GetTransform()->SetPosition(to);
        path->point1 = a->GetTransform();
        path->point2 = b->GetTransform();
        path->m_distanceBetweenStoppingPoints = spacing;
        path->m_canStopOnPath = canStop;
        return path;
    }
    // A curved path along x with a node every `step` units.
    TrafficFlowCurvedPath* Curved(float length, float step, float spacing = 10.0f)
    {
        auto* path = Engine::GameObject::Create("Curved")->AddComponent<TrafficFlowCurvedPath>();
        std::vector<Vec> nodes;
        // The small tolerance keeps the last node when repeated addition lands slightly past the
        // length. A length of 25 with step 1 gives 26 nodes, and with step 25 it gives two. The
        // step must be positive or the loop does not end.
        for (float x = 0.0f; x <= length + 1e-4f; x += step)
            nodes.push_back({x, 0.0f, 0.0f});
        path->SetCalcualtedTrafficFlowPath(nodes);
        path->m_distanceBetweenStoppingPoints = spacing;
        path->m_canStopOnPath = true;
        return path;
    }
    TrafficFlowVehicle* Vehicle()
    {
        return Engine::GameObject::Create("Vehicle")->AddComponent<TrafficFlowVehicle>();
    }

    std::unique_ptr<Engine::Runtime> m_Runtime;
};

// Four control points describe one segment, from the second to the third, here x = 1 to 2. A step
// of 0.25 gives t = 0.25, 0.5, 0.75 and 1, so four points come out and the segment's start is not
// among them. Even spacing makes x equal 1 + t, hence 1.25 first and 2.0 last. Three control
// points hold no segment and give an empty path.
TEST_F(TrafficNetworkTest, CatmullRomEmitsOneStepInToTheSegmentEndAndNeedsFourControlPoints)
{
    CatmullRomSpline spline(0.25f, false);
    const std::vector<Vec> four{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    const std::vector<Vec> points = spline.GenerateSplinePath(four);
    ASSERT_EQ(points.size(), 4u);
    EXPECT_NEAR(points[0].x, 1.25f, 1e-5f);
    EXPECT_NEAR(points[3].x, 2.0f, 1e-5f) << "t = 1 is the segment's end, the third control point";
    EXPECT_TRUE(spline.GenerateSplinePath({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}).empty());
}

// Straight paths keep their places as fractions of the length. A length of 25 at spacing 10 holds
// two whole spacings, so the path is divided in two and the list gets 1.0, 0.5 and 0.0, one entry
// more than the reported count. Fraction 0.5 of 25 is x = 12.5.
TEST_F(TrafficNetworkTest, StraightStoppingPointsRunFromTheEndBackToTheStart)
{
    TrafficFlowStraightPath* path = Straight({0, 0, 0}, {25, 0, 0});
    path->CalculateTotalDistanceOfPath();
    path->CalculateStoppingPoints();
    EXPECT_EQ(path->GetNumberOfStoppingPoints(), 2);
    EXPECT_EQ(path->GetStoppingPoints(), (std::vector<float>{1.0f, 0.5f, 0.0f}));
    EXPECT_NEAR(path->GetStoppingPointPosition(1).x, 12.5f, 1e-4f);
    EXPECT_NEAR(path->GetStoppingPointPosition(7).x, 0.0f, 1e-4f) << "past the list: point1";

    // A length of 4 is shorter than one spacing, yet a car must still have somewhere to stop.
    TrafficFlowStraightPath* shortPath = Straight({0, 0, 0}, {4, 0, 0});
    shortPath->CalculateTotalDistanceOfPath();
    shortPath->CalculateStoppingPoints();
    EXPECT_EQ(shortPath->GetStoppingPoints(), (std::vector<float>{1.0f})) << "one place: the end";
}

// Curved paths keep positions, not fractions, and measure the full spacing back from the end: 25,
// 15, 5, where another step would pass the start. The count is therefore 3, against 2 for a
// straight path of the same length and spacing.
TEST_F(TrafficNetworkTest, CurvedStoppingPointsWalkBackOnePerNode)
{
    TrafficFlowCurvedPath* path = Curved(25.0f, 1.0f);
    path->CalculateTotalDistanceOfPath();
    path->CalculateStoppingPoints();
    EXPECT_EQ(path->GetNumberOfStoppingPoints(), 3);
    ASSERT_EQ(path->GetStoppingPoints().size(), 3u);
    EXPECT_NEAR(path->GetStoppingPoints()[0].x, 25.0f, 1e-4f);
    EXPECT_NEAR(path->GetStoppingPoints()[1].x, 15.0f, 1e-4f);
    EXPECT_NEAR(path->GetStoppingPoints()[2].x, 5.0f, 1e-4f);
    EXPECT_NEAR(path->GetStoppingPointPosition(9).x, 0.0f, 1e-4f) << "past the list: the first node";

    // The length would allow three places here too, but there are nodes only at 0 and 25.
    TrafficFlowCurvedPath* sparse = Curved(25.0f, 25.0f);
    sparse->CalculateTotalDistanceOfPath();
    sparse->CalculateStoppingPoints();
    EXPECT_EQ(sparse->GetStoppingPoints().size(), 2u) << "two nodes serve at most two places";
}

// Every arrival at or past a stopped path's last stopping place backs the stop up into the linked
// path, straight and curved alike (a straight path used to do it only for the arrival exactly there).
struct PropagationCase
{
    // Also used as the test's name suffix, so it must be unique in the suite and limited to
    // characters GoogleTest accepts in names.
    const char* m_Name;
    bool m_Straight;
};

class StopPropagationTest : public TrafficNetworkTest, public ::testing::WithParamInterface<PropagationCase>
{
};

TEST_P(StopPropagationTest, EveryArrivalPastTheLastPlaceStopsTheLinkedPath)
{
    // The lengths differ so that both shapes report two places: the straight path fits two
    // spacings into 25, and the curved one stops at 15 and 5. The casts give both branches a
    // common type.
    TrafficFlowPath* path = GetParam().m_Straight
                                ? static_cast<TrafficFlowPath*>(Straight({0, 0, 0}, {25, 0, 0}))
                                : static_cast<TrafficFlowPath*>(Curved(15.0f, 1.0f));
    TrafficFlowStraightPath* linked = Straight({-10, 0, 0}, {0, 0, 0});
    path->SetLinkedPath(linked);
    // Stopped while still empty, so whatever reaches the linked path below comes from an arrival.
    path->SetPathStopped(true);
    const int last = path->GetNumberOfStoppingPoints() - 1;
    // The steps below assume that index 1 is the last place; another count would make their
    // results meaningless.
    ASSERT_EQ(last, 1) << GetParam().m_Name;

    path->AddVehicleToPath(Vehicle());
    EXPECT_FALSE(linked->IsPathStopped()) << GetParam().m_Name << ": index 0 is not the last place";
    // The second car gets index 1, the last place, and so fills the path.
    path->AddVehicleToPath(Vehicle());
    EXPECT_TRUE(linked->IsPathStopped()) << GetParam().m_Name;

    // Released by hand while the first path stays stopped. The third car gets index 2, past the
    // last place, so a comparison for equality with the last index would miss it.
    linked->SetPathStopped(false);
    path->AddVehicleToPath(Vehicle());
    EXPECT_TRUE(linked->IsPathStopped()) << GetParam().m_Name << ": a later arrival backs the stop up again";

    path->SetPathStopped(false);
    EXPECT_FALSE(linked->IsPathStopped()) << GetParam().m_Name << ": the release clears the chain";
    // No car arrives this time: the three already queued must be enough to pass the stop on.
    path->SetPathStopped(true);
    EXPECT_TRUE(linked->IsPathStopped())
        << GetParam().m_Name << ": stopping with three queued stops the chain";
}

// The last argument names the cases after their shape in place of a number, which makes a failing
// one easy to spot.
INSTANTIATE_TEST_SUITE_P(Shapes, StopPropagationTest,
                         ::testing::Values(PropagationCase{"straight", true},
                                           PropagationCase{"curved", false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.m_Name); });

// The links run a to b to c and back to a. Releasing a has to reach both others and then end on
// meeting a again; a release that kept following links would never return.
TEST_F(TrafficNetworkTest, ReleaseClearsTheWholeChainAndEndsAtALoop)
{
    TrafficFlowStraightPath* a = Straight({0, 0, 0}, {10, 0, 0});
    TrafficFlowStraightPath* b = Straight({-10, 0, 0}, {0, 0, 0});
    TrafficFlowStraightPath* c = Straight({-20, 0, 0}, {-10, 0, 0});
    a->SetLinkedPath(b);
    b->SetLinkedPath(c);
    c->SetLinkedPath(a);
    // Each path is stopped directly, so the checks on b and c cannot pass just because those paths
    // were never stopped.
    a->SetPathStopped(true);
    b->SetPathStopped(true);
    c->SetPathStopped(true);
    a->SetPathStopped(false);
    EXPECT_FALSE(b->IsPathStopped());
    EXPECT_FALSE(c->IsPathStopped());
}

// The three cars start with indices 0, 1 and 2. Taking out the first closes the gap, giving 0 and
// 1 to the others, while the removed car gets -1, meaning it has no place in a queue.
TEST_F(TrafficNetworkTest, RemovingAVehicleRenumbersTheQueue)
{
    TrafficFlowStraightPath* path = Straight({0, 0, 0}, {30, 0, 0});
    TrafficFlowVehicle* first = Vehicle();
    TrafficFlowVehicle* second = Vehicle();
    TrafficFlowVehicle* third = Vehicle();
    path->AddVehicleToPath(first);
    path->AddVehicleToPath(second);
    path->AddVehicleToPath(third);
    path->RemoveVehicleFromPath(first);
    EXPECT_EQ(first->GetAddedToPathIndex(), -1);
    EXPECT_EQ(second->GetAddedToPathIndex(), 0);
    EXPECT_EQ(third->GetAddedToPathIndex(), 1);
    EXPECT_EQ(path->GetNumberOfCarsOnPath(), 2);
}

// The merge window on the road: centre = merge point − joining length ÷ road length, half width =
// 0.6 × vehicle length ÷ road length; a car exactly on the edge does not block.
struct GapCase
{
    const char* m_Name;
    // A fraction of the road's length: on the 100-unit road, 0.52 is x = 52.
    float m_RoadProgress;
    bool m_CanJoin;
};

class MergeGapTest : public TrafficNetworkTest, public ::testing::WithParamInterface<GapCase>
{
};

TEST_P(MergeGapTest, ACarInsideTheWindowBlocksTheMerge)
{
    // The joining path is 10 units long and ends on the road at x = 60. The merge point is thus 60
    // ÷ 100 = 0.6, and the window's centre lies 10 ÷ 100 = 0.1 before it.
    TrafficFlowStraightPath* road = Straight({0, 0, 0}, {100, 0, 0}, 10.0f, false);
    road->m_keepTrackOfVehiclesOnPath = true;
    TrafficFlowStraightPath* joining = Straight({60, 0, 10}, {60, 0, 0}, 10.0f, false);
    joining->m_intersectingPath = road;
    // Needs the intersecting path to be assigned first, since the result is a fraction along that
    // road.
    joining->CalculateIntersectionPoint();
    ASSERT_NEAR(joining->m_pointOfIntersection, 0.6f, 1e-5f);
    // Window: centre 0.5, half width 0.6 × 5 ÷ 100 = 0.03.
    TrafficFlowVehicle* car = Vehicle();
    car->m_vehicleLength = 5.0f;
    car->SpawnVehicle(nullptr, {road}, GetParam().m_RoadProgress, false);
    // A tick of zero length lets the spawn take effect without moving the car, as the next check
    // confirms.
    m_Runtime->Tick(0.0f);
    ASSERT_NEAR(car->GetProgressOnPath(), GetParam().m_RoadProgress, 1e-4f);
    EXPECT_EQ(joining->CanJoinIntersectingPath(), GetParam().m_CanJoin) << GetParam().m_Name;
}

// The window runs from 0.47 to 0.53. The case at 0.52 is just inside and 0.54 just outside, while
// 0.40 lies well behind. None of them sits exactly on an edge.
INSTANTIATE_TEST_SUITE_P(Window, MergeGapTest,
                         ::testing::Values(GapCase{"centre", 0.5f, false}, GapCase{"inside", 0.52f, false},
                                           GapCase{"beyond", 0.54f, true}, GapCase{"behind", 0.40f, true}),
                         [](const auto& testInfo) { return std::string(testInfo.param.m_Name); });

class ParkingRowTest : public TrafficNetworkTest
{
protected:
    // Gives every place its own pair of paths and records the places in creation order, so
    // m_Spots[i] is the row's place i. The list is not cleared, so a test should build one row.
    TrafficFlowParkingRow* Row(int places)
    {
        Engine::GameObject* object = Engine::GameObject::Create("Row");
        auto* row = object->AddComponent<TrafficFlowParkingRow>();
        for (int i = 0; i < places; ++i)
        {
            Engine::GameObject* spotObject =
                Engine::GameObject::Create("Spot" + std::to_string(i), object->GetTransform());
            auto* spot = spotObject->AddComponent<TrafficFlowParkingSpot>();
            spot->m_pullInPath = Curved(4.0f, 1.0f);
            spot->m_backInPath = Curved(4.0f, 1.0f);
            row->m_parkingSpots.emplace_back(spot);
            m_Spots.push_back(spot);
        }
        // Has to come after the loop, because the row can only set up the places already in its
        // list.
        row->InitializeParkingSpots();
        return row;
    }
    std::vector<TrafficFlowParkingSpot*> m_Spots;
};

// The row answers two different questions. The queue says which places can still be handed out,
// and it is empty after three requests; the count of available spots still says 3, because no car
// has parked.
TEST_F(ParkingRowTest, PlacesAreHandedOutFirstFreeFirstUsed)
{
    TrafficFlowParkingRow* row = Row(3);
    EXPECT_EQ(row->GetAvailableParkingSpot(), m_Spots[0]);
    EXPECT_EQ(row->GetAvailableParkingSpot(), m_Spots[1]);
    EXPECT_EQ(row->GetAvailableParkingSpot(), m_Spots[2]);
    EXPECT_FALSE(row->HasAvailableParkingSpot());
    EXPECT_EQ(row->GetNumberOfAvailableSpots(), 3) << "handed out but not parked in: still free by count";
    // Place 1 returns before place 2, so the queue holds 1 and then 2, and they come out in that
    // order. The second return of place 2 adds nothing.
    row->VacateParkingSpot(m_Spots[1]);
    row->VacateParkingSpot(m_Spots[2]);
    row->VacateParkingSpot(m_Spots[2]);
    EXPECT_EQ(row->GetNumberOfQueuedParkingSpots(), 2) << "a place is queued once";
    EXPECT_EQ(row->GetAvailableParkingSpot(), m_Spots[1]);
    EXPECT_EQ(row->GetAvailableParkingSpot(), m_Spots[2]);
    EXPECT_EQ(row->GetAvailableParkingSpot(), nullptr) << "an empty queue answers none";
}

// Two of the three places are given a car that has not finished parking, and the path for the
// remaining place is then asked for.
TEST_F(ParkingRowTest, APlaceWithTwoCarsStillDrivingInGetsThePullInPath)
{
    TrafficFlowParkingRow* row = Row(3);
    for (int i = 0; i < 2; ++i)
    {
        TrafficFlowVehicle* car = Vehicle();
        TrafficFlowParkingSpot* spot = row->GetAvailableParkingSpot();
        spot->SetVehicle(car);
    }
    // Asked twenty times, because a path picked at random could match once by luck.
    for (int draw = 0; draw < 20; ++draw)
        EXPECT_EQ(m_Spots[2]->GetParkingSpotPath(), m_Spots[2]->m_pullInPath.Get());
    // Curved does not set a path type, so this type was assigned after the path was made.
    EXPECT_EQ(m_Spots[2]->m_pullInPath.Get()->GetTrafficPathType(),
              TrafficFlowPath::ETrafficPathType::ParkingSpacePullInPath);
}

// Entrance links to Middle, Middle to Last, and Last back to Middle. The route must hold each path
// once, in link order, and stop where Middle would come up again.
TEST_F(TrafficNetworkTest, AnAmbientChainThatLoopsIsReportedAndCut)
{
    Engine::GameObject* managerObject = Engine::GameObject::Create("Traffic");
    auto* manager = managerObject->AddComponent<TrafficFlowManager>();
    auto makePath = [&](const char* name)
    {
        Engine::GameObject* object = Engine::GameObject::Create(name, managerObject->GetTransform());
        auto* path = object->AddComponent<TrafficFlowCurvedPath>();
        path->SetCalcualtedTrafficFlowPath({{0, 0, 0}, {10, 0, 0}});
        return path;
    };
    TrafficFlowCurvedPath* entrance = makePath("Entrance");
    TrafficFlowCurvedPath* middle = makePath("Middle");
    TrafficFlowCurvedPath* last = makePath("Last");
    // The entrance type marks where an ambient route begins; the other two paths are reached
    // through links alone.
    entrance->m_trafficPathType = TrafficFlowPath::ETrafficPathType::AmbientPathEntrance;
    // The timer is drawn between these bounds, so the checks below test a range and not an exact
    // value.
    entrance->m_ambientVehicleSpawnMinTimer = 2.0f;
    entrance->m_ambientVehicleSpawnMaxTimer = 4.0f;
    entrance->SetLinkedPath(middle);
    middle->SetLinkedPath(last);
    last->SetLinkedPath(middle);
    std::vector<std::string> errors;
    // Added before Initialize so that no message is missed. The callback holds a reference to the
    // local list, so it has to be removed before the test returns.
    const auto listener = Engine::Debug::AddLogListener(
        [&](const std::string& text, const std::string&, Engine::LogType type)
        {
            // Keeps everything above plain log level, so a stray warning would also break the
            // count below.
            if (type != Engine::LogType::Log)
                errors.push_back(text);
        });
    manager->Initialize();
    // Both ticks have zero length: the manager gets its updates, but no time passes that could run
    // the fresh timer down below 2.
    m_Runtime->Tick(0.0f);
    m_Runtime->Tick(0.0f);
    Engine::Debug::RemoveLogListener(listener);
    EXPECT_EQ(manager->GetAmbientTrafficPath(0), (std::vector<TrafficFlowPath*>{entrance, middle, last}));
    ASSERT_EQ(manager->GetAmbientVehicleSpawnTimers().size(), 1u);
    EXPECT_GE(manager->GetAmbientVehicleSpawnTimers()[0], 2.0f);
    EXPECT_LE(manager->GetAmbientVehicleSpawnTimers()[0], 4.0f);
    // The loop must be reported once, not on every tick. The fatal check also protects the access
    // to the first entry below.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("links back to Middle"), std::string::npos) << errors[0];
}
} // namespace
