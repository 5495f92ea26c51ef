// The ride attractions from their bundled prefabs: the space station's rides and mounts, bumper cars
// (the ride cycle, bumps and the clamped arena) and the boat battle (one booking per ride, the exit
// without a ride, boats kept in the pond).

#include "AttractionWorld.h"

#include "simulation/Customer.h"
#include "stations/BoatBattle.h"
#include "stations/BoatBattleBehaviour.h"
#include "stations/BoatMovement.h"
#include "stations/BumperCar.h"
#include "stations/BumperCarsBehaviour.h"
#include "stations/BumperCarsStation.h"
#include "stations/SpaceStation.h"
#include "stations/SpaceStationBehaviour.h"

#include "Engine/Animation/Animator.h"
#include "Engine/GameObject.h"
#include "Engine/Quaternion.h"
#include "Engine/Transform.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace
{
class RideAttractionTest : public AttractionWorld
{
};

bool IsRiding(const SpaceStationBehaviour* rider)
{
    const auto state = rider->GetState();
    return state == SpaceStationBehaviour::ESpaceStationState::AntiGravity ||
           state == SpaceStationBehaviour::ESpaceStationState::GimbalChair ||
           state == SpaceStationBehaviour::ESpaceStationState::ShuttleSim;
}

// Only the anti-gravity chamber (room for two) takes riders: both ride at once; its fans run until
// the last of them gets off, and each is put back under its former parent at the entrance.
TEST_F(RideAttractionTest, SpaceStationRidersAreMountedAndTheRideRunsUntilItsLastRiderLeaves)
{
    auto* station = Place<SpaceStation>("SpaceStation");
    ASSERT_NE(station, nullptr);
    ASSERT_EQ(station->m_Rides.size(), 3u);
    int antiGravity = -1;
    for (int i = 0; i < 3; ++i)
    {
        SpaceStation::Ride& ride = station->m_Rides[static_cast<std::size_t>(i)];
        if (ride.m_BehaviourState == SpaceStationBehaviour::ESpaceStationState::AntiGravity)
            antiGravity = i;
        else
            ride.m_Capacity = 0;
    }
    ASSERT_GE(antiGravity, 0);
    SpaceStation::Ride* ride = station->GetRide(antiGravity);
    Engine::Animator* fans = ride->GetAnimator();
    ASSERT_NE(fans, nullptr);

    std::vector<Customer*> customers{Send(), Send()};
    std::vector<SpaceStationBehaviour*> riders;
    std::vector<Engine::Transform*> parents;
    for (Customer* customer : customers)
    {
        riders.push_back(dynamic_cast<SpaceStationBehaviour*>(BehaviourOf(customer, station)));
        ASSERT_NE(riders.back(), nullptr);
        parents.push_back(customer->GetTransform()->GetParent());
    }
    ASSERT_TRUE(RunUntil([&] { return IsRiding(riders[0]) && IsRiding(riders[1]); }, 40.0f));
    EXPECT_EQ(ride->m_NumCustomers, 2);
    std::set<Engine::Transform*> mounts;
    for (Customer* customer : customers)
    {
        Engine::Transform* mount = customer->GetTransform()->GetParent();
        mounts.insert(mount);
        EXPECT_TRUE(std::any_of(ride->m_Mounts.begin(), ride->m_Mounts.end(),
                                [&](const auto& m) { return m.Get() == mount; }))
            << "a rider sits on one of the ride's mounts";
        EXPECT_FALSE(customer->GetIsSitting()) << "anti-gravity riders float";
    }
    EXPECT_EQ(mounts.size(), 2u) << "one rider a mount";
    EXPECT_TRUE(fans->GetBool("StartFans"));

    ASSERT_TRUE(RunUntil([&] { return !riders[0]->IsInControl() || !riders[1]->IsInControl(); }, 20.0f));
    const std::size_t still = riders[0]->IsInControl() ? 0 : 1;
    if (IsRiding(riders[still]))
    {
        EXPECT_TRUE(fans->GetBool("StartFans")) << "the fans keep running while someone rides";
    }
    ASSERT_TRUE(RunUntilHandedBack(customers, station, 20.0f));
    EXPECT_FALSE(fans->GetBool("StartFans"));
    EXPECT_EQ(ride->m_NumCustomers, 0);
    for (std::size_t i = 0; i < customers.size(); ++i)
    {
        if (customers[i]->GetGameObject()->GetActiveInHierarchy())
        {
            EXPECT_EQ(customers[i]->GetTransform()->GetParent(), parents[i])
                << "back under its former parent";
        }
    }
    EXPECT_EQ(Bookings("SpaceStation"), 2);
}

// Riders still paying count against a ride's room; with every ride at capacity the choice is
// empty, and over many choices with room everywhere every ride is chosen.
TEST_F(RideAttractionTest, SpaceStationRideChoiceCountsReservedRidersAndReachesEveryRide)
{
    auto* station = Place<SpaceStation>("SpaceStation");
    ASSERT_NE(station, nullptr);
    std::set<int> chosen;
    for (int n = 0; n < 60; ++n)
        chosen.insert(station->GetFreeRide());
    EXPECT_EQ(chosen, (std::set<int>{0, 1, 2}));
    for (SpaceStation::Ride& ride : station->m_Rides)
        ride.m_NumCustomers = ride.m_Capacity;
    EXPECT_EQ(station->GetFreeRide(), -1);
    station->m_Rides[1].RemoveCustomer();
    EXPECT_EQ(station->GetFreeRide(), 1);
}

// Two riders: the countdown starts with the first seated, the ride starts when it has run out and
// lasts the service time (the countdown is plain time); the cars only move during the ride and never
// leave the arena; then both riders leave by the exit.
TEST_F(RideAttractionTest, BumperCarsRideAfterTheCountdownAndBumpInsideTheArena)
{
    auto* station = Place<BumperCarsStation>("BumperCars");
    ASSERT_NE(station, nullptr);
    std::vector<Customer*> customers{Send(), Send()};
    ASSERT_TRUE(RunUntil([&] { return station->GetCustomersReady() == 2; }, 40.0f));
    EXPECT_EQ(station->GetState(), BumperCarsStation::EStationState::CountingDown);
    EXPECT_EQ(Bookings("BumperCars"), 2) << "booked when the car is taken";
    std::vector<Engine::Vector3> parked;
    for (const auto& car : station->GetCars())
        parked.push_back(car.Get()->GetTransform()->GetLocalPosition());
    RunSeconds(1.0f);
    ASSERT_EQ(station->GetState(), BumperCarsStation::EStationState::CountingDown) << "a 2 s countdown";
    for (std::size_t i = 0; i < parked.size(); ++i)
        EXPECT_EQ(station->GetCars()[i].Get()->GetTransform()->GetLocalPosition(), parked[i])
            << "cars stand still until the ride";
    ASSERT_TRUE(RunUntil([&] { return station->IsStationActive(); }, 1.5f));

    const Engine::Vector2 bounds = station->GetBounds();
    int frames = 0;
    while (station->IsStationActive() && frames < 600)
    {
        RunFrames(1);
        ++frames;
        for (const auto& entry : station->GetCars())
        {
            const Engine::Vector3 p = entry.Get()->GetTransform()->GetLocalPosition();
            ASSERT_LE(std::abs(p.x), bounds.x / 2 + 1e-4f);
            ASSERT_LE(std::abs(p.z), bounds.y / 2 + 1e-4f);
        }
    }
    EXPECT_NEAR(frames / 60.0f, 3.0f, 0.1f) << "the ride lasts the service time";
    ASSERT_TRUE(RunUntilHandedBack(customers, station, 30.0f));
    EXPECT_EQ(Bookings("BumperCars"), 2);
}

struct BumpCase
{
    const char* m_Name;
    Engine::Vector3 m_OtherPosition;
    float m_OtherYaw;
    Engine::Vector3 m_Expected;
};

// A car that drives into the other more squarely than the other drives into it bounces straight
// back; otherwise (head-on, equal) it is shoved along the other car's heading.
TEST_F(RideAttractionTest, ABumpSendsTheCarBackOrAlongTheOtherCar)
{
    auto* station = Place<BumperCarsStation>("BumperCars");
    ASSERT_NE(station, nullptr);
    BumperCar* car = station->GetCars()[0].Get();
    BumperCar* other = station->GetCars()[1].Get();
    const BumpCase cases[] = {
        {"head-on", {0, 0, 1}, 180.0f, {0, 0, -1}},
        {"rear-end", {0, 0, 1}, 90.0f, {0, 0, -1}},
        {"side-swiped", {-1, 0, 0}, 90.0f, {1, 0, 0}},
    };
    for (const BumpCase& c : cases)
    {
        car->GetTransform()->SetLocalPosition({0, 0, 0});
        car->GetTransform()->SetLocalRotation(Engine::Quaternion::Identity());
        other->GetTransform()->SetLocalPosition(c.m_OtherPosition);
        other->GetTransform()->SetLocalRotation(Engine::Quaternion::Euler(0, c.m_OtherYaw, 0));
        const Engine::Vector3 d = car->GetBumpDirection(*other);
        EXPECT_NEAR(d.x, c.m_Expected.x, 1e-4f) << c.m_Name;
        EXPECT_NEAR(d.z, c.m_Expected.z, 1e-4f) << c.m_Name;
    }
}

// Two boats for three customers: the two who ride are booked once each (at the end of the ride,
// not again at the exit); the third finds every boat taken after its ticket and leaves by the exit
// unbooked. Boats move only while steered and stay in the pond.
TEST_F(RideAttractionTest, BoatBattleBooksEachRideOnceAndNoneForACustomerSentToTheExit)
{
    auto* station = Place<BoatBattle>("BoatBattle");
    ASSERT_NE(station, nullptr);
    std::vector<BoatMovement*> boats;
    for (const char* path : {"Pond/Boat1", "Pond/Boat2"})
        boats.push_back(PartOf<BoatMovement>(station, path));
    const Engine::Vector3 idle = boats[0]->GetTransform()->GetLocalPosition();
    RunSeconds(1.0f);
    EXPECT_EQ(boats[0]->GetTransform()->GetLocalPosition(), idle) << "an unsteered boat stays";

    std::vector<Customer*> customers{Send(), Send(), Send()};
    const Engine::Vector2 bounds = station->GetBounds();
    bool moved = false;
    ASSERT_TRUE(RunUntil(
        [&]
        {
            for (const BoatMovement* boat : boats)
            {
                const Engine::Vector3 p = boat->GetTransform()->GetLocalPosition();
                EXPECT_LE(std::abs(p.x), bounds.x / 2 + 1e-4f);
                EXPECT_LE(std::abs(p.z), bounds.y / 2 + 1e-4f);
            }
            moved = moved || boats[0]->GetTransform()->GetLocalPosition() != idle;
            return IsDone(customers[0], station) && IsDone(customers[1], station) &&
                   IsDone(customers[2], station);
        },
        90.0f));
    EXPECT_TRUE(moved);
    int rode = 0;
    for (Customer* customer : customers)
    {
        const auto* visit = dynamic_cast<const BoatBattleBehaviour*>(BehaviourOf(customer, station));
        ASSERT_NE(visit, nullptr);
        EXPECT_EQ(visit->HasBookedService(), visit->HasRidden());
        rode += visit->HasRidden() ? 1 : 0;
    }
    EXPECT_EQ(rode, 2);
    EXPECT_EQ(Bookings("BoatBattle"), 2);
}
} // namespace
