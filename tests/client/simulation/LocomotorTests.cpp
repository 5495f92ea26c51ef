// People movement on the station test map's navigation mesh: one arrival callback per move, the stop
// override, moves replaced and updated, the walking flag, warps, and the off-mesh destination report of
// every visit of a pooled person.

#include "support/ParkTestWorld.h"

#include "core/Updater.h"
#include "simulation/Customer.h"
#include "simulation/PersonFieldTypes.h"
#include "simulation/SimManager.h"
#include "stations/Waypoint.h"
#include "world/CustomEventMapPrefabManager.h"

#include "Engine/Animation/Animator.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Transform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// A customer that counts the stuck reports of its movement.
class StuckCountingCustomer final : public Customer
{
public:
    void CustomerStuck() override { ++m_Stuck; }
    int m_Stuck = 0;
};

class LocomotorTest : public ParkTest::ParkTestWorld
{
protected:
    static constexpr Engine::Vector3 kFrom{0.0f, 0.0f, -30.0f};
    static constexpr Engine::Vector3 kTo{10.0f, 0.0f, -30.0f};

    Engine::Navigation::NavMeshAgent* Agent(Customer* customer) { return customer->GetAgent(); }
    static float Flat(Engine::Vector3 a, Engine::Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
};

TEST_F(LocomotorTest, AMoveRunsItsCallbackOnceAndTheWalkStopsTheTickAfter)
{
    Customer* customer = SpawnCustomer(kFrom);
    Engine::Animator* animator = customer->GetAnimator();
    ASSERT_NE(animator, nullptr);
    int arrivals = 0;
    bool walkingAtArrival = false;
    customer->MoveTo(kTo,
                     [&]
                     {
                         ++arrivals;
                         walkingAtArrival = animator->GetBool("Walking");
                     });
    ASSERT_TRUE(RunUntil([&] { return arrivals > 0; }, 10.0f));
    EXPECT_TRUE(walkingAtArrival) << "the flag is still on in the arrival tick";
    EXPECT_FALSE(Agent(customer)->GetEnabled()) << "the agent stops at its stopping distance";
    EXPECT_LT(Flat(customer->GetTransform()->GetPosition(), kTo), 0.01f);
    RunFrames(1);
    EXPECT_FALSE(animator->GetBool("Walking"));
    RunFrames(30);
    EXPECT_EQ(arrivals, 1);
}

TEST_F(LocomotorTest, TheStopOverrideArrivesEarlyWhileTheAgentWalksOn)
{
    Customer* customer = SpawnCustomer(kFrom);
    customer->SetStopOverride(2.0f);
    float remainingAtArrival = -1.0f;
    bool walkingOn = false;
    customer->MoveTo(kTo,
                     [&]
                     {
                         remainingAtArrival = Agent(customer)->GetRemainingDistance();
                         walkingOn = Agent(customer)->GetEnabled();
                     });
    ASSERT_TRUE(RunUntil([&] { return remainingAtArrival >= 0.0f; }, 10.0f));
    EXPECT_LE(remainingAtArrival, 2.0f);
    EXPECT_GT(remainingAtArrival, 1.0f) << "the override, not the spot";
    EXPECT_TRUE(walkingOn);
    ASSERT_TRUE(RunUntil([&] { return !Agent(customer)->GetEnabled(); }, 5.0f));
    EXPECT_LT(Flat(customer->GetTransform()->GetPosition(), kTo), 0.01f);
}

// A new move replaces the old one's callback; UpdateMoveTo keeps it while under way and clears it once
// arrived, so moving up in a queue runs nothing.
TEST_F(LocomotorTest, UpdatedMovesKeepTheirCallbackUntilArrived)
{
    Customer* customer = SpawnCustomer(kFrom);
    int first = 0;
    int second = 0;
    customer->MoveTo(kTo, [&] { ++first; });
    customer->MoveTo(kTo, [&] { ++second; });
    customer->UpdateMoveTo(kTo + Engine::Vector3{0, 0, 2}, {});
    ASSERT_TRUE(RunUntil([&] { return second > 0; }, 10.0f));
    EXPECT_EQ(first, 0) << "a replaced move never runs its callback";
    EXPECT_LT(Flat(customer->GetTransform()->GetPosition(), kTo + Engine::Vector3{0, 0, 2}), 0.01f);

    customer->UpdateMoveTo(kFrom, {});
    RunSeconds(3.0f);
    EXPECT_EQ(second, 1) << "an arrived move's callback is not run again";
    EXPECT_FALSE(customer->HasArrived());
}

TEST_F(LocomotorTest, AWaypointOfRadiusZeroIsReachedAtItsExactPosition)
{
    Engine::GameObject* marker = Engine::GameObject::Create("Spot");
    marker->GetTransform()->SetPosition({6.5f, 0.0f, -26.25f});
    auto* waypoint = marker->AddComponent<Waypoint>();
    Customer* customer = SpawnCustomer(kFrom);
    customer->MoveTo(waypoint, {});
    EXPECT_FLOAT_EQ(customer->GetCurrentTarget().x, 6.5f);
    EXPECT_FLOAT_EQ(customer->GetCurrentTarget().z, -26.25f);

    waypoint->m_Radius = 2.0f;
    for (int i = 0; i < 20; ++i)
    {
        customer->MoveTo(waypoint, {});
        EXPECT_LE(Flat(customer->GetCurrentTarget(), marker->GetTransform()->GetPosition()), 2.0f + 1e-3f);
    }
}

TEST_F(LocomotorTest, AWarpFarOffTheMeshFailsAndLeavesTheAgent)
{
    Customer* customer = SpawnCustomer(kFrom);
    const Engine::Vector3 before = customer->GetTransform()->GetPosition();
    Engine::LogCapture log;
    EXPECT_FALSE(customer->Warp({500.0f, 0.0f, 500.0f}, 3.0f));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, " FAILED TO WARP !!!!!!!!!!!!!!!!!!!!!!!!!!!!!"));
    EXPECT_EQ(customer->GetTransform()->GetPosition(), before);
    EXPECT_TRUE(customer->Warp(kTo, 3.0f));
    EXPECT_LT(Flat(customer->GetTransform()->GetPosition(), kTo), 0.01f);
}

// A person whose agent is off the mesh has no destination: reported once per visit, with the stuck
// help each time. A pooled person's next visit (its next activation) is reported again.
TEST_F(LocomotorTest, AnOffMeshDestinationIsReportedOncePerVisit)
{
    Engine::ComponentRegistry::RegisterComponent<StuckCountingCustomer>("StuckCountingCustomer");
    Engine::GameObject* object = Engine::GameObject::Create("Lost");
    object->SetActive(false);
    object->GetTransform()->SetPosition({500.0f, 0.0f, 500.0f});
    object->AddComponent<Engine::Navigation::NavMeshAgent>();
    auto* lost = object->AddComponent<StuckCountingCustomer>();
    Engine::LogCapture log;
    object->SetActive(true);
    RunFrames(5);
    const auto reports = [&log]
    {
        int count = 0;
        for (const auto& line : log.GetLines())
            count += line.Text.find(" DESTINATION IS INFINITE!!!") != std::string::npos ? 1 : 0;
        return count;
    };
    EXPECT_EQ(reports(), 1);
    EXPECT_EQ(lost->m_Stuck, 1);

    object->SetActive(false); // back to the pool
    object->SetActive(true);  // the next visit
    RunFrames(5);
    EXPECT_EQ(reports(), 2);
    EXPECT_EQ(lost->m_Stuck, 2);
}

// On a map that rebuilds its mesh at load, people tick only once the mesh is ready.
TEST_F(LocomotorTest, PeopleWaitForARebuiltMeshBeforeTheyTick)
{
    Engine::GameObject* builder = Engine::GameObject::Create("EventMap");
    auto* manager = builder->AddComponent<CustomEventMapPrefabManager>();
    SimManager::Instance()->m_customEventMapPrefabManager = manager;
    const std::size_t before = Updater::Instance()->GetActiveCount();

    Engine::GameObject* object = Engine::GameObject::Create("Early");
    object->GetTransform()->SetPosition(kFrom);
    object->AddComponent<Engine::Navigation::NavMeshAgent>();
    auto* early = object->AddComponent<Customer>();
    int arrivals = 0;
    early->MoveTo(kTo, [&] { ++arrivals; });
    RunSeconds(5.0f);
    EXPECT_EQ(arrivals, 0) << "not ticked yet";
    EXPECT_EQ(Updater::Instance()->GetActiveCount(), before);

    manager->OnNavmeshBuildComplete();
    ASSERT_TRUE(RunUntil([&] { return arrivals == 1; }, 5.0f));
}
} // namespace
