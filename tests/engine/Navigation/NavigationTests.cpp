// Navigation: meshes built from boxes with named areas, sampling, paths around obstacles, agents that
// walk and arrive, area masks, the search budget, rebuilds that open new paths, and bad input.

#include "../EngineTestSupport.h"

#include "Engine/AsyncOperation.h"
#include "Engine/GameObject.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Navigation/NavMeshSource.h"
#include "Engine/Navigation/NavMeshSurface.h"
#include "Engine/Navigation/NavigationTypes.h"
#include "Engine/Quaternion.h"
#include "Engine/SceneManager.h"
#include "Engine/World/Mesh.h"
#include "Engine/World/MeshFilter.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace EngineTests;
using namespace Engine::Navigation;
using Engine::Quaternion;
using Engine::Vector3;

namespace
{
// Walks its agent to a target and counts arrivals the way the game's movers do: once the path is
// known and the remaining distance is within the stopping distance, the callback runs once.
class Walker : public Engine::Behaviour
{
public:
    // A raw pointer, not owned. Setting it to null stops Update from doing anything, which some
    // tests use to keep an agent enabled after it has reached the end of its path.
    NavMeshAgent* m_Agent = nullptr;
    std::function<void()> m_OnArrive;
    // Starts true so that a walker that was never sent anywhere has no arrival to report.
    bool m_Arrived = true;

    // The agent is enabled first because Update switches it off at the end of each walk, so a
    // second WalkTo would otherwise ask a disabled agent. The callback is armed before the
    // destination is accepted, so callers assert the returned bool.
    bool WalkTo(Vector3 target, std::function<void()> onArrive)
    {
        m_Agent->SetEnabled(true);
        m_Arrived = false;
        m_OnArrive = std::move(onArrive);
        return m_Agent->SetDestination(target);
    }

protected:
    void Update() override
    {
        // While the path is pending the remaining distance says nothing about the new walk, so
        // comparing it here could report an arrival before the first step.
        if (m_Agent == nullptr || !m_Agent->GetEnabled() || m_Agent->GetPathPending())
        {
            return;
        }
        if (m_Agent->GetRemainingDistance() <= m_Agent->GetStoppingDistance())
        {
            // Switching the agent off also closes the check above, so later frames return early
            // until WalkTo enables it again.
            m_Agent->SetEnabled(false);
            if (!m_Arrived && m_OnArrive)
            {
                // The flag is set before the call, so the walk already counts as finished while
                // the callback runs.
                m_Arrived = true;
                m_OnArrive();
            }
        }
    }
};

// Shared set-up for the tests. Sources have to be made before Surface(), because the mesh is built
// from them when the surface's object becomes active. Walkers are placed afterwards so that they
// start on a mesh.
class NavigationTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        RegisterTypes();
    }

    // The position goes on the transform and the box's own centre stays at zero, so the box
    // reaches half its size each way from `center`. For example, centre {-3, 1, 0} with size {14,
    // 2, 1} covers x from -10 to 4, y from 0 to 2 and z from -0.5 to 0.5.
    NavMeshSource* Box(const std::string& name, Vector3 center, Vector3 size,
                       const std::string& area = "Walkable")
    {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        go->GetTransform()->SetPosition(center);
        auto* source = go->AddComponent<NavMeshSource>();
        source->SetBox({}, size);
        source->SetArea(area);
        return source;
    }

    // A 20 x 20 floor with its top at y = 0.
    void Floor() { Box("Floor", {0, -0.1f, 0}, {20, 0.2f, 20}); }

    // The object is inactive while the component is added and configured. On an active object the
    // build on enable could run before the region and voxel size were set. The region reaches 15
    // units from the origin in x and z, so the whole 20 x 20 floor fits inside it.
    NavMeshSurface* Surface(bool build = true)
    {
        Engine::GameObject* go = Engine::GameObject::Create("Map");
        go->SetActive(false);
        auto* surface = go->AddComponent<NavMeshSurface>();
        surface->SetRegion({}, {30, 10, 30});
        surface->SetVoxelSize(0.25f);
        surface->SetBuildOnEnable(build);
        go->SetActive(true);
        return surface;
    }

    // At an acceleration of 100 the speed of 4 is reached in 0.04 s, under three frames of 1/60 s,
    // so walks run at nearly full speed from the start.
    Walker* MakeWalker(const std::string& name, Vector3 position)
    {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        go->GetTransform()->SetPosition(position);
        auto* walker = go->AddComponent<Walker>();
        walker->m_Agent = go->AddComponent<NavMeshAgent>();
        walker->m_Agent->SetSpeed(4.0f);
        walker->m_Agent->SetAcceleration(100.0f);
        return walker;
    }

    // Frames until the condition holds; false after the limit.
    bool FramesUntil(const std::function<bool()>& done, int limit = 1200)
    {
        // The condition is tested before each frame, so one that already holds costs no frame. It
        // runs once per frame, which lets a caller's lambda also record what it sees on the way.
        // The default of 1200 frames is 20 s at 1/60 s a frame, enough for 80 units at speed 4.
        for (int i = 0; i < limit; ++i)
        {
            if (done())
            {
                return true;
            }
            Frame();
        }
        // One last look, since the final Frame() of the loop may have made the condition true.
        return done();
    }
};

TEST_F(NavigationTest, AreaNamesGiveNumbersAndAnUnknownNameIsReported)
{
    // The numbers matter as well as the names, because an area's number is its bit in a mask:
    // DanceFloor is 7, so its mask is 1 << 7 = 128.
    const struct
    {
        const char* Name;
        int Area;
    } cases[] = {{"Walkable", 0},         {"Not Walkable", 1}, {"Jump", 2},
                 {"WalkablePreMovie", 3}, {"TheaterSeats", 4}, {"EscalatorUp", 5},
                 {"EscalatorDown", 6},    {"DanceFloor", 7},   {"DanceMachine", 8}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(NavMesh::GetAreaFromName(c.Name), c.Area) << c.Name;
        EXPECT_EQ(NavMesh::GetAreaMask(c.Name), 1 << c.Area) << c.Name;
        EXPECT_EQ(NavMesh::GetAreaName(c.Area), c.Name);
    }
    Engine::LogCapture log;
    // Differs from "DanceFloor" only in the case of one letter, so lookup has to be
    // case-sensitive. The number and mask lookups each log an error, which gives the count of 2
    // below.
    EXPECT_EQ(NavMesh::GetAreaFromName("Dancefloor"), -1);
    EXPECT_EQ(NavMesh::GetAreaMask("Dancefloor"), 0) << "an unknown name adds no bit at all";
    EXPECT_EQ(log.CountErrors(), 2u);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "\"Dancefloor\""));

    // Numbers 0 to 8 are taken by the table above, so the next name gets 9. Defining it again
    // returns the same number, and leaving out the cost does not reset the 3.0 given the first
    // time.
    EXPECT_EQ(NavMesh::DefineArea("Stage", 3.0f), 9);
    EXPECT_EQ(NavMesh::DefineArea("Stage"), 9);
    EXPECT_FLOAT_EQ(NavMesh::GetAreaCost(9), 3.0f);
    // Fills every number that is left, so the next definition has nowhere to go. This relies on
    // "Stage" having taken 9.
    for (int i = 10; i < NavMesh::kMaxAreas; ++i)
    {
        EXPECT_EQ(NavMesh::DefineArea("Extra" + std::to_string(i)), i);
    }
    // Cleared so that the count of 2 below covers just the definition that finds the table full
    // and the cost of 0.5, which leaves the area's cost at 1.
    log.Clear();
    EXPECT_EQ(NavMesh::DefineArea("OneTooMany"), -1);
    NavMesh::SetAreaCost(0, 0.5f);
    EXPECT_FLOAT_EQ(NavMesh::GetAreaCost(0), 1.0f);
    EXPECT_EQ(log.CountErrors(), 2u);
}

TEST_F(NavigationTest, SamplingFindsTheNearestMeshPointWithinTheDistance)
{
    Floor();
    Box("Wall", {0, 1, 0}, {4, 2, 4}, "Not Walkable");
    NavMeshSurface* surface = Surface();
    ASSERT_TRUE(surface->HasData());
    // The wall covers 2 units each way from the origin, and the expected points show the mesh
    // ending half a unit short of edges: at 9.5 for the floor's edge at 10, and at 2.5 for the
    // wall's face at 2. So from x = 12 the nearest point is 2.5 away, missed with a reach of 1 and
    // found with 5. From z = 0.5 inside the wall it is 2 away, missed with 1 and found with 4.
    const struct
    {
        const char* Name;
        Vector3 Point;
        float Distance;
        int Mask;
        bool Hit;
        Vector3 Expected; // checked across (x and z) when hit
    } cases[] = {
        {"on the floor, distance 0", {5, 0, 5}, 0.0f, NavMesh::kAllAreas, true, {5, 0, 5}},
        {"a metre above it", {5, 1, 5}, 1.5f, NavMesh::kAllAreas, true, {5, 0, 5}},
        {"a metre above, too short a reach", {5, 1, 5}, 0.5f, NavMesh::kAllAreas, false, {}},
        {"beside the map", {12, 0, 0}, 1.0f, NavMesh::kAllAreas, false, {}},
        {"beside the map, long reach", {12, 0, 0}, 5.0f, NavMesh::kAllAreas, true, {9.5f, 0, 0}},
        {"inside the wall", {0, 0, 0.5f}, 1.0f, NavMesh::kAllAreas, false, {}},
        {"inside the wall, long reach", {0, 0, 0.5f}, 4.0f, NavMesh::kAllAreas, true, {0, 0, 2.5f}},
        {"walkable areas left out", {5, 0, 5}, 2.0f, NavMesh::GetAreaMask("DanceFloor"), false, {}},
    };
    for (const auto& c : cases)
    {
        // A new hit for each case, so nothing found by the case before can pass for a result of
        // this one.
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(c.Point, hit, c.Distance, c.Mask), c.Hit) << c.Name;
        EXPECT_EQ(hit.hit, c.Hit) << c.Name;
        if (c.Hit)
        {
            // The tolerance of 0.3 is a little more than one 0.25 voxel, because mesh edges can
            // only be as exact as the voxels.
            EXPECT_NEAR(hit.position.x, c.Expected.x, 0.3f) << c.Name;
            EXPECT_NEAR(hit.position.z, c.Expected.z, 0.3f) << c.Name;
            EXPECT_NEAR(hit.position.y, 0.0f, 0.2f) << c.Name;
            // The hit carries the single bit of the area that was found, not the mask that was
            // asked for, which was kAllAreas.
            EXPECT_EQ(hit.mask, 1 << 0) << c.Name;
        }
    }
}

TEST_F(NavigationTest, APathGoesAroundAnObstacle)
{
    Floor();
    // A wall from the west edge to x = 4 along z = 0: the way from south to north is round its end.
    Box("Wall", {-3, 1, 0}, {14, 2, 1}, "Not Walkable");
    Surface();
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, -5}, {-5, 0, 5}, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.GetStatus(), NavMeshPathStatus::PathComplete);
    const std::vector<Vector3>& corners = path.GetCorners();
    // Three is the least for a path with a bend: the start, one turn and the end.
    ASSERT_GE(corners.size(), 3u);
    EXPECT_NEAR(corners.front().x, -5.0f, 0.01f);
    EXPECT_NEAR(corners.back().z, 5.0f, 0.01f);
    const bool roundTheEnd =
        std::any_of(corners.begin(), corners.end(), [](Vector3 c) { return c.x > 4.0f; });
    EXPECT_TRUE(roundTheEnd);
    // Any way round crosses z = 0 at x = 4 or beyond. Each half is then at least sqrt(9 * 9 + 5 *
    // 5), about 10.3, so the whole is at least 20.6, against 10 straight through the wall.
    EXPECT_GT(path.GetLength(), 20.0f);

    NavMeshPath open;
    // The end at z = -1 is still south of the wall, whose near face is at z = -0.5, so nothing
    // stands between the two points.
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, -5}, {-5, 0, -1}, NavMesh::kAllAreas, open));
    EXPECT_EQ(open.GetCorners().size(), 2u) << "a clear line is one straight leg";
    EXPECT_FALSE(NavMesh::CalculatePath({-5, 0, -5}, {-5, 0, 30}, NavMesh::kAllAreas, open)) << "off the map";
    // The same path object held a complete path a moment ago, so a failed call has to overwrite
    // the old status.
    EXPECT_EQ(open.GetStatus(), NavMeshPathStatus::PathInvalid);
}

TEST_F(NavigationTest, AnAgentWalksRoundTheObstacleAndArrivesOnce)
{
    Floor();
    Box("Wall", {-3, 1, 0}, {14, 2, 1}, "Not Walkable");
    Surface();
    Walker* walker = MakeWalker("Customer", {-5, 0, -5});
    NavMeshAgent* agent = walker->m_Agent;
    ASSERT_TRUE(agent->IsOnNavMesh());
    int arrivals = 0;
    ASSERT_TRUE(walker->WalkTo({-5, 0, 5}, [&] { ++arrivals; }));
    // SetDestination only queues the search; the path itself is found during a later frame.
    EXPECT_TRUE(agent->GetPathPending());
    EXPECT_NEAR(agent->GetDestination().x, -5.0f, 1e-3f);
    EXPECT_NEAR(agent->GetDestination().z, 5.0f, 1e-3f);

    bool crossedTheWall = false;
    ASSERT_TRUE(FramesUntil(
        [&]
        {
            const Vector3 p = agent->GetTransform()->GetPosition();
            // The flag stays set once any frame finds the agent inside the wall. At speed 4 a
            // frame moves it about 0.07 units, so it could not pass through a wall 1 unit thick
            // between two looks.
            crossedTheWall = crossedTheWall || (p.x < 4.0f && std::fabs(p.z) < 0.5f);
            return arrivals > 0;
        }));
    EXPECT_FALSE(crossedTheWall);
    const Vector3 end = agent->GetTransform()->GetPosition();
    EXPECT_NEAR(end.x, -5.0f, 0.01f);
    EXPECT_NEAR(end.z, 5.0f, 0.01f);
    // Runs on well past the arrival, so a callback that fired every frame would be counted more
    // than once.
    Frame(30);
    EXPECT_EQ(arrivals, 1);
    EXPECT_FALSE(agent->GetEnabled());
}

TEST_F(NavigationTest, AgentsWalkAtTheirSpeedAndFaceTheWayTheyGo)
{
    Floor();
    Surface();
    Walker* walker = MakeWalker("Walker", {-8, 0, 0});
    NavMeshAgent* agent = walker->m_Agent;
    // Braking and a gradual start would both make the distance covered less than speed times time,
    // which the checks below depend on.
    agent->SetAutoBraking(false);
    agent->SetAcceleration(1e6f);
    agent->SetAngularSpeed(3600.0f);
    ASSERT_TRUE(walker->WalkTo({8, 0, 0}, {}));
    Frame(); // the path is found and the first step taken
    Frame(60);
    // 61 steps of 1/60 s at 4 units a second (full speed from the first step at this acceleration).
    EXPECT_NEAR(agent->GetTransform()->GetPosition().x, -8.0f + 4.0f * 61.0f / 60.0f, 0.05f);
    EXPECT_NEAR(agent->GetVelocity().x, 4.0f, 0.01f);
    EXPECT_NEAR(agent->GetTransform()->GetForward().x, 1.0f, 1e-3f);
    // 61 steps cover 4 * 61 / 60, about 4.07 units, so of the 16-unit walk about 11.93 remain.
    EXPECT_NEAR(agent->GetRemainingDistance(), 16.0f - 4.0f * 61.0f / 60.0f, 0.05f);
}

TEST_F(NavigationTest, AWalkersFacingHoldsStillOnAStraightStretchAndTurnsWithTheWay)
{
    // Diagonal walks, whose heading to the corner changes by a rounding step from one frame to the
    // next: once turned, the walker's rotation stays exactly as it is until the way turns.
    Floor();
    Surface();
    struct Case
    {
        Vector3 From;
        Vector3 To;
    };
    const Case cases[] = {{{-8, 0, -7}, {7.3f, 0, 6.1f}}, {{6.9f, 0, 6.9f}, {-6.7f, 0, -5.3f}},
                          {{-1, 0, 8.5f}, {8.5f, 0, -8.5f}}};
    for (const Case& c : cases)
    {
        Walker* walker = MakeWalker("Walker", c.From);
        NavMeshAgent* agent = walker->m_Agent;
        agent->SetAutoBraking(false);
        agent->SetAngularSpeed(3600.0f);
        ASSERT_TRUE(walker->WalkTo(c.To, {}));
        // Time for the path to be found and the turn to finish, so that the rotation read next is
        // the settled one.
        Frame(10);
        const Quaternion turned = walker->GetTransform()->GetRotation();
        const Vector3 way = Vector3{c.To.x - c.From.x, 0.0f, c.To.z - c.From.z}.Normalized();
        const Vector3 forward = walker->GetTransform()->GetForward();
        EXPECT_NEAR(forward.x, way.x, 1e-3f) << c.To.x << ", " << c.To.z;
        EXPECT_NEAR(forward.z, way.z, 1e-3f) << c.To.x << ", " << c.To.z;
        int changes = 0;
        // The shortest of these walks is about 18.3 units, and 70 frames at speed 4 cover under
        // 4.7, so the walker is still on its straight leg throughout.
        for (int frame = 0; frame < 60; ++frame)
        {
            Frame();
            const Quaternion now = walker->GetTransform()->GetRotation();
            // Compared exactly, without a tolerance, because the changes to be caught are as small
            // as a rounding step.
            changes += (now.x != turned.x || now.y != turned.y || now.z != turned.z || now.w != turned.w) ? 1 : 0;
        }
        EXPECT_EQ(changes, 0) << "towards " << c.To.x << ", " << c.To.z;

        // A new way is faced at once (at this angular speed), not held to the old facing.
        ASSERT_TRUE(walker->WalkTo(c.From, {}));
        // The walker was turned back in the middle of its walk. It is on the line between the two
        // points, so the way back is exactly the opposite of `way`.
        Frame(10);
        const Vector3 back = walker->GetTransform()->GetForward();
        EXPECT_NEAR(back.x, -way.x, 1e-3f) << c.To.x << ", " << c.To.z;
        EXPECT_NEAR(back.z, -way.z, 1e-3f) << c.To.x << ", " << c.To.z;
        // Removed at once, so that the next case runs with just its own walker on the mesh.
        Engine::DestroyImmediate(walker->GetGameObject());
    }
}

TEST_F(NavigationTest, AStoppingDistanceEndsTheWalkShortOfTheEnd)
{
    Floor();
    Surface();
    Walker* walker = MakeWalker("Walker", {-8, 0, 0});
    walker->m_Agent->SetStoppingDistance(2.0f);
    int arrivals = 0;
    ASSERT_TRUE(walker->WalkTo({8, 0, 0}, [&] { ++arrivals; }));
    ASSERT_TRUE(FramesUntil([&] { return arrivals == 1; }));
    // The walk to x = 8 ends 2 units early, at 6.
    EXPECT_NEAR(walker->GetTransform()->GetPosition().x, 6.0f, 0.05f);
}

TEST_F(NavigationTest, EveryStoppingDistanceIsReachedWhateverTheEndOfTheWalk)
{
    // Braking ends ever closer to the stopping distance; an agent must still come within it.
    Floor();
    Surface();
    struct Case
    {
        Vector3 From;
        Vector3 To;
        float Stopping;
    };
    // Long walks are mixed with very short ones. The fourth is only about 0.11 units long with a
    // stopping distance of 0.01, and the sixth is about 0.85 long and stops 0.5 short, so it ends
    // before there is much room to speed up.
    const Case cases[] = {
        {{-8, 0, 0}, {8, 0, 0}, 0.1f},      {{-8, 0, -7}, {7.3f, 0, 6.1f}, 0.3f},
        {{6.9f, 0, 6.9f}, {-6.7f, 0, -5.3f}, 0.7f}, {{-3, 0, 1}, {-2.9f, 0, 1.05f}, 0.01f},
        {{-1, 0, 8.5f}, {8.5f, 0, -8.5f}, 1.3f},    {{2, 0, 2}, {2.6f, 0, 2.6f}, 0.5f},
    };
    for (const Case& c : cases)
    {
        Walker* walker = MakeWalker("Walker", c.From);
        walker->m_Agent->SetStoppingDistance(c.Stopping);
        int arrivals = 0;
        ASSERT_TRUE(walker->WalkTo(c.To, [&] { ++arrivals; }));
        // An expectation rather than an assertion, so that one failing case still destroys its
        // walker and lets the others run.
        EXPECT_TRUE(FramesUntil([&] { return arrivals == 1; }))
            << "stopping " << c.Stopping << " short of " << c.To.x << ", " << c.To.z << ": remaining "
            << walker->m_Agent->GetRemainingDistance();
        Engine::DestroyImmediate(walker->GetGameObject());
    }
}

TEST_F(NavigationTest, AreaMasksKeepPathsToTheirAreas)
{
    // A dance floor laid across the whole map at z in [-1, 1], on top of the floor.
    Floor();
    // The box is 0.05 high and centred on y = 0, so its top is 0.025 above the floor. The sample
    // below shows that the upper surface gives the area where the two overlap.
    Box("DanceFloor", {0, 0.0f, 0}, {20, 0.05f, 2}, "DanceFloor");
    Surface();
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f, NavMesh::kAllAreas));
    EXPECT_EQ(hit.mask, NavMesh::GetAreaMask("DanceFloor"));

    const int walkable = NavMesh::GetAreaMask("Walkable");
    const struct
    {
        const char* Name;
        int Mask;
        NavMeshPathStatus Status;
    } cases[] = {
        {"every area", NavMesh::kAllAreas, NavMeshPathStatus::PathComplete},
        {"walkable only", walkable, NavMeshPathStatus::PathPartial},
        {"walkable and the dance floor", walkable | NavMesh::GetAreaMask("DanceFloor"),
         NavMeshPathStatus::PathComplete},
    };
    for (const auto& c : cases)
    {
        NavMeshPath path;
        // A partial path still returns true; only the status tells it from a complete one.
        ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, c.Mask, path)) << c.Name;
        EXPECT_EQ(path.GetStatus(), c.Status) << c.Name;
        if (c.Status == NavMeshPathStatus::PathPartial)
        {
            // The strip begins at z = -1, so an end south of -0.5 means the path did not cross it.
            EXPECT_LT(path.GetCorners().back().z, -0.5f) << c.Name << ": stops before the floor";
        }
    }

    // An agent kept off the dance floor stops short of it; given the area it crosses.
    Walker* walker = MakeWalker("Dancer", {0, 0, -5});
    walker->m_Agent->SetAreaMask(walkable);
    int arrivals = 0;
    ASSERT_TRUE(walker->WalkTo({0, 0, 5}, [&] { ++arrivals; }));
    // The arrival is counted at the end of the partial path, because the remaining distance is
    // measured to where the path ends and not to the point asked for.
    ASSERT_TRUE(FramesUntil([&] { return arrivals == 1; }));
    EXPECT_EQ(walker->m_Agent->GetPathStatus(), NavMeshPathStatus::PathPartial);
    EXPECT_LT(walker->GetTransform()->GetPosition().z, -0.5f);
    // The mask is changed before WalkTo so that the new search already uses it.
    walker->m_Agent->SetAreaMask(walkable | NavMesh::GetAreaMask("DanceFloor"));
    ASSERT_TRUE(walker->WalkTo({0, 0, 5}, [&] { ++arrivals; }));
    ASSERT_TRUE(FramesUntil([&] { return arrivals == 2; }));
    EXPECT_NEAR(walker->GetTransform()->GetPosition().z, 5.0f, 0.01f);
}

TEST_F(NavigationTest, PathSearchesShareTheBudgetInRequestOrder)
{
    Floor();
    Box("Wall", {-3, 1, 0}, {14, 2, 1}, "Not Walkable");
    Surface();
    Walker* first = MakeWalker("First", {-8, 0, -8});
    Walker* second = MakeWalker("Second", {-8, 0, -7});
    // Set before either request is made, so that neither search can finish in its first frame.
    // Both walks lead round the wall, which takes many steps.
    NavMesh::SetPathfindingIterationsPerFrame(1);
    ASSERT_TRUE(first->WalkTo({-8, 0, 8}, {}));
    ASSERT_TRUE(second->WalkTo({-8, 0, 7}, {}));
    int frames = 0;
    // The cap of 500 frames makes a search that never ends fail the test instead of hanging it.
    while (first->m_Agent->GetPathPending() && frames < 500)
    {
        EXPECT_TRUE(second->m_Agent->GetPathPending()) << "the second waits for the first";
        Frame();
        ++frames;
    }
    EXPECT_GT(frames, 1) << "a long search takes several frames at one step a frame";
    EXPECT_TRUE(first->m_Agent->HasPath());

    // With 250 steps a frame the second search, no longer behind the first, fits into the single
    // frame that follows.
    NavMesh::SetPathfindingIterationsPerFrame(250);
    Frame();
    EXPECT_FALSE(second->m_Agent->GetPathPending());
    EXPECT_TRUE(second->m_Agent->HasPath());
}

TEST_F(NavigationTest, ARebuildOpensANewPathAndMovesTheAgentsOn)
{
    Floor();
    // A wall right across the map.
    NavMeshSource* wall = Box("Wall", {0, 1, 0}, {22, 2, 1}, "Not Walkable");
    NavMeshSurface* surface = Surface();
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.GetStatus(), NavMeshPathStatus::PathPartial);

    Walker* walker = MakeWalker("Visitor", {0, 0, -5});
    int arrivals = 0;
    ASSERT_TRUE(walker->WalkTo({0, 0, 5}, [&] { ++arrivals; }));
    ASSERT_TRUE(FramesUntil([&] { return arrivals == 1; }));
    EXPECT_LT(walker->GetTransform()->GetPosition().z, -0.5f) << "stopped at the wall";
    // It waits at the wall with its agent on, still heading north.
    NavMeshAgent* agent = walker->m_Agent;
    // Without this the walker's Update would find the remaining distance within the stopping
    // distance and switch the agent off again. The local copy taken just before keeps the agent
    // reachable.
    walker->m_Agent = nullptr;
    agent->SetEnabled(true);
    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));

    // The event map takes the wall away and rebuilds.
    Engine::Destroy(wall->GetGameObject());
    // Destroy is given a frame to take effect, so the wall's source is gone before the rebuild
    // starts.
    Frame();
    int completions = 0;
    std::shared_ptr<Engine::AsyncOperation> rebuild = surface->UpdateNavMeshAsync();
    // Registered before the operation is done, so this callback has to wait for completion, unlike
    // the one added further down.
    rebuild->OnCompleted([&](Engine::AsyncOperation&) { ++completions; });
    EXPECT_FALSE(rebuild->IsDone());
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.GetStatus(), NavMeshPathStatus::PathPartial)
        << "the old mesh serves until the new one is in";
    Frame();
    EXPECT_TRUE(rebuild->IsDone());
    EXPECT_EQ(completions, 1);
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.GetStatus(), NavMeshPathStatus::PathComplete);
    rebuild->OnCompleted([&](Engine::AsyncOperation&) { ++completions; });
    EXPECT_EQ(completions, 2) << "a callback added after completion runs at once";

    // The waiting agent asks again on the new mesh and walks through.
    EXPECT_TRUE(agent->GetPathPending() || agent->GetPathStatus() == NavMeshPathStatus::PathComplete);
    // Pending is tested first, because the remaining distance only counts once the new path is in.
    // The agent is polled directly since its walker no longer watches it, and `arrivals` stays at
    // 1.
    ASSERT_TRUE(
        FramesUntil([&] { return !agent->GetPathPending() && agent->GetRemainingDistance() <= 0.0f; }));
    EXPECT_EQ(agent->GetPathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_NEAR(agent->GetTransform()->GetPosition().z, 5.0f, 0.01f);
}

TEST_F(NavigationTest, BadInputGivesAClearResult)
{
    Engine::LogCapture log;
    // No mesh yet: an agent is off the mesh and its destination is infinite.
    NavMeshAgent* agent = Engine::GameObject::Create("Early")->AddComponent<NavMeshAgent>();
    EXPECT_FALSE(agent->IsOnNavMesh());
    EXPECT_TRUE(std::isinf(agent->GetDestination().x));
    EXPECT_FALSE(agent->SetDestination({1, 0, 1}));
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "not on a navigation mesh"));

    // A surface over nothing walkable: a warning, no mesh, no samples.
    Box("Roof", {0, 5, 0}, {10, 0.2f, 10}, "Not Walkable");
    log.Clear();
    NavMeshSurface* empty = Surface();
    EXPECT_FALSE(empty->HasData());
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "no walkable geometry"));
    NavMeshHit hit;
    // Even a reach of 100 units, far more than the region's size, finds nothing.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 100.0f, NavMesh::kAllAreas));
    // The empty surface is removed and a frame run before the good one is made, so the checks
    // below depend on the new mesh alone.
    Engine::Destroy(empty->GetGameObject());
    Frame();

    // Once a mesh is there the agent stands on it.
    Floor();
    Surface();
    // This is the agent created before there was any mesh. It needs no call of its own to be found
    // on the new one.
    EXPECT_TRUE(agent->IsOnNavMesh());
    // On the mesh but with no walk under way, the destination is the agent's own position, no
    // longer infinity.
    EXPECT_EQ(agent->GetDestination(), agent->GetTransform()->GetPosition());

    log.Clear();
    EXPECT_FALSE(agent->SetDestination({40, 0, 40})) << "a destination off the mesh";
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "is not on the navigation mesh"));
    EXPECT_FALSE(agent->HasPath());
    // Without a path the remaining distance is zero, so zero alone does not prove that a walk took
    // place; code that waits for an arrival has to check that SetDestination succeeded.
    EXPECT_FLOAT_EQ(agent->GetRemainingDistance(), 0.0f);

    log.Clear();
    // Not-a-number coordinates, a negative distance and an empty mask each return false with one
    // warning, which makes the 3 counted below, and none of them is logged as an error.
    EXPECT_FALSE(NavMesh::SamplePosition({std::nanf(""), 0, 0}, hit, 1.0f, NavMesh::kAllAreas));
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, -1.0f, NavMesh::kAllAreas));
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 1.0f, 0));
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 3u);
    EXPECT_EQ(log.CountErrors(), 0u);
}

TEST_F(NavigationTest, WarpPutsAnAgentOnTheMeshWithoutAPath)
{
    Floor();
    Surface();
    Walker* walker = MakeWalker("Teleported", {-8, 0, -8});
    ASSERT_TRUE(walker->WalkTo({8, 0, 8}, {}));
    // Long enough for the path to be found and the walk to begin, so that there is a path for the
    // warps to keep or drop.
    Frame(5);
    EXPECT_FALSE(walker->m_Agent->Warp({40, 0, 40}));
    EXPECT_TRUE(walker->m_Agent->HasPath()) << "a failed warp changes nothing";
    // The target is half a unit above the floor; the agent ends up on the mesh below it, near y =
    // 0.
    ASSERT_TRUE(walker->m_Agent->Warp({3, 0.5f, 3}));
    EXPECT_NEAR(walker->GetTransform()->GetPosition().x, 3.0f, 0.01f);
    EXPECT_NEAR(walker->GetTransform()->GetPosition().y, 0.0f, 0.2f);
    EXPECT_FALSE(walker->m_Agent->HasPath());
    EXPECT_EQ(walker->m_Agent->GetDestination(), walker->GetTransform()->GetPosition());
}

TEST_F(NavigationTest, ACalculatedPathIsNotFollowed)
{
    Floor();
    Surface();
    Walker* walker = MakeWalker("Repopulated", {-5, 0, 0});
    NavMeshPath path;
    ASSERT_TRUE(walker->m_Agent->CalculatePath({5, 0, 0}, path));
    EXPECT_EQ(path.GetCorners().size(), 2u);
    EXPECT_NEAR(path.GetLength(), 10.0f, 0.01f);
    // Ten frames at speed 4 would carry a walking agent about 0.67 units, far beyond the tolerance
    // below.
    Frame(10);
    EXPECT_NEAR(walker->GetTransform()->GetPosition().x, -5.0f, 0.01f);
}

TEST_F(NavigationTest, AgentsAndSurfacesGoneMidWayLeaveNothingBehind)
{
    Floor();
    Box("Wall", {-3, 1, 0}, {14, 2, 1}, "Not Walkable");
    NavMeshSurface* surface = Surface();
    // One step a frame keeps the first search running while the other two requests wait behind it
    // in the order they are made.
    NavMesh::SetPathfindingIterationsPerFrame(1);
    Walker* searching = MakeWalker("Searching", {-8, 0, -8});
    Walker* waiting = MakeWalker("Waiting", {-8, 0, -7});
    Walker* survivor = MakeWalker("Survivor", {-8, 0, -6});
    ASSERT_TRUE(searching->WalkTo({-8, 0, 8}, {}));
    ASSERT_TRUE(waiting->WalkTo({-8, 0, 7}, {}));
    ASSERT_TRUE(survivor->WalkTo({-8, 0, -2}, {}));
    NavMeshAgent* agent = survivor->m_Agent;
    survivor->m_Agent = nullptr; // it keeps its agent enabled from here on
    Frame(2);
    ASSERT_TRUE(searching->m_Agent->GetPathPending());
    // One of these owns the search in progress and the other is still queued, so both ways of
    // leaving the queue are covered.
    Engine::DestroyImmediate(searching->GetGameObject());
    Engine::DestroyImmediate(waiting->GetGameObject());
    NavMesh::SetPathfindingIterationsPerFrame(250);
    Frame();
    EXPECT_TRUE(agent->HasPath()) << "the queue goes on past the agents that left it";

    // A surface destroyed while its rebuild runs: the operation still completes, and the agents are
    // off the mesh rather than on a freed one.
    std::shared_ptr<Engine::AsyncOperation> rebuild = surface->UpdateNavMeshAsync();
    // The operation is held by a shared pointer, so it can still be asked whether it is done after
    // the surface has gone.
    Engine::Destroy(surface->GetGameObject());
    Frame(2);
    EXPECT_TRUE(rebuild->IsDone());
    EXPECT_FALSE(NavMesh::HasData());
    // Losing the mesh does not disable the agent. It goes back to the state of one created before
    // any mesh, with an infinite destination.
    EXPECT_TRUE(agent->GetEnabled());
    EXPECT_FALSE(agent->IsOnNavMesh());
    EXPECT_FALSE(agent->HasPath());
    EXPECT_TRUE(std::isinf(agent->GetDestination().x));
}

TEST_F(NavigationTest, AMeshFromASceneFileIsThereWhenTheSceneLoads)
{
    // The ground is 0.2 high and centred at y = -0.1, which puts its top at 0. The person stands
    // at z = -8, clear of the pad, on the walkable area that its mask of 1 (bit 0) allows.
    m_Package.Write("scenes/Map.json", R"({"objects": [
        {"name": "Navigation", "components": [{"type": "NavMeshSurface", "fields": {"m_Size": [30, 10, 30],
            "m_VoxelSize": 0.25}}],
         "children": [{"name": "Ground", "transform": {"position": [0, -0.1, 0]},
                       "components": [{"type": "NavMeshSource", "fields": {"m_Size": [20, 0.2, 20]}}]},
                      {"name": "Ramp", "transform": {"position": [0, 0, 0]},
                       "components": [{"type": "MeshFilter", "fields": {"m_Mesh": {"resource": "Meshes/Pad"}}},
                                      {"type": "NavMeshSource", "fields": {"m_Shape": 1, "m_Area": "EscalatorUp"}}]}]},
        {"name": "Person", "transform": {"position": [0, 0, -8]},
         "components": [{"type": "NavMeshAgent", "fields": {"m_Speed": 2.5, "m_StoppingDistance": 0.5,
                                                             "m_AreaMask": 1}}]}]})");
    // A flat 4 x 4 square 0.02 above the ground, made of two triangles. Their corners are ordered
    // so that both normals point up: for 0, 2, 1 the cross product of the edges {4, 0, 4} and {4,
    // 0, 0} is {0, 16, 0}.
    m_Package.Write("resources/Meshes/Pad.json", R"({"type": "Mesh", "fields": {
        "m_Vertices": [[-2, 0.02, -2], [2, 0.02, -2], [2, 0.02, 2], [-2, 0.02, 2]],
        "m_Triangles": [0, 2, 1, 0, 3, 2]}})");
    Engine::SceneManager::LoadScene("Map");
    // No frame is run after LoadScene, so the checks below need the mesh to be built during the
    // load itself.
    auto* agent = Engine::FindObjectOfType<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_FLOAT_EQ(agent->GetSpeed(), 2.5f);
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f, NavMesh::kAllAreas));
    // The ground and the pad overlap at the origin, and the pad is the higher of the two, so its
    // area is the one found.
    EXPECT_EQ(hit.mask, NavMesh::GetAreaMask("EscalatorUp"));
}
} // namespace
