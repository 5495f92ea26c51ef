// The bowling alley from its bundled prefab: a lane's throw (the ball rolls at a pin, only the pins
// near its path fall, then the ball is back in the pool and the pins stand up), the counter and
// bowling shares of the service time, and a bowler served at the counter with nowhere to bowl or sit.

#include "AttractionWorld.h"

#include "simulation/Customer.h"
#include "stations/BowlingAlley.h"
#include "stations/BowlingBehaviour.h"
#include "stations/BowlingLane.h"
#include "stations/Line.h"

#include "Engine/GameObject.h"
#include "Engine/Quaternion.h"
#include "Engine/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace
{
class BowlingAlleyTest : public AttractionWorld
{
};

float DistanceFromPath(Engine::Vector3 point, Engine::Vector3 from, Engine::Vector3 direction)
{
    const Engine::Vector3 offset = point - from;
    const Engine::Vector3 along = direction * Engine::Vector3::Dot(offset, direction);
    return (offset - along).Magnitude();
}

TEST_F(BowlingAlleyTest, AThrowFellsOnlyPinsNearTheBallsPathThenResetsThemAndPoolsTheBall)
{
    auto* alley = Place<BowlingAlley>("BowlingAlley");
    ASSERT_NE(alley, nullptr);
    auto* lane = PartOf<BowlingLane>(alley, "Lane1");
    ASSERT_NE(lane, nullptr);
    const std::size_t pooled = alley->GetBallsInPool();
    const Engine::Vector3 from = lane->GetThrowPosition()->GetPosition();

    int fell = 0;
    for (int throwNumber = 0; throwNumber < 6; ++throwNumber)
    {
        Engine::GameObject* ball = alley->GetBowlingBall();
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(alley->GetBallsInPool(), pooled - 1);
        lane->PlayBowlingSimulation(ball);
        ASSERT_TRUE(lane->IsBallRolling());
        const Engine::Vector3 start = ball->GetTransform()->GetPosition();
        RunFrames(2);
        const Engine::Vector3 direction = (ball->GetTransform()->GetPosition() - start).Normalized();

        std::set<const Engine::GameObject*> fallen;
        ASSERT_TRUE(RunUntil(
            [&]
            {
                for (const auto& entry : lane->m_pins)
                    if (const Engine::GameObject* pin = entry.Get();
                        Engine::Quaternion::Angle(pin->GetTransform()->GetRotation(),
                                                  Engine::Quaternion::Identity()) > 1.0f)
                        fallen.insert(pin);
                return !lane->IsBallRolling();
            },
            5.0f));
        EXPECT_FALSE(fallen.empty()) << "the pin aimed at lies on the path and falls";
        for (const auto& entry : lane->m_pins)
        {
            const Engine::GameObject* pin = entry.Get();
            const float off = DistanceFromPath(pin->GetTransform()->GetPosition(), from, direction);
            if (fallen.count(pin) != 0)
            {
                EXPECT_LT(off, lane->m_maxDistanceToKnockPin + 0.05f) << pin->GetName() << " fell from afar";
            }
            else
            {
                EXPECT_GT(off, lane->GetDistanceToKnockPin() - 0.05f)
                    << pin->GetName() << " stood though passed closely";
            }
            EXPECT_LT(
                Engine::Quaternion::Angle(pin->GetTransform()->GetRotation(), Engine::Quaternion::Identity()),
                0.01f)
                << "the pins stand up again after the throw";
        }
        fell += static_cast<int>(fallen.size());
        EXPECT_EQ(alley->GetBallsInPool(), pooled);
        EXPECT_FALSE(ball->GetActiveSelf());
        EXPECT_EQ(ball->GetTransform()->GetParent(), alley->m_bowlingBallsParent.Get());
        EXPECT_NEAR(ball->GetTransform()->GetLocalScale().x, 1.4f, 1e-5f);
    }
    EXPECT_GE(fell, 6);
}

// Split 0.5 of a 4 s service: 2 s at the counter, then at least 2 s of bowling measured in plain
// time, one throw after another; booked once at the end.
TEST_F(BowlingAlleyTest, ABowlerIsServedAtTheCounterThenBowlsItsShareBeforeItIsBookedOnce)
{
    auto* alley = Place<BowlingAlley>("BowlingAlley");
    ASSERT_NE(alley, nullptr);
    EXPECT_FLOAT_EQ(alley->GetCounterTimer(), 2.0f);
    EXPECT_FLOAT_EQ(alley->GetBowlingTimer(), 2.0f);
    Customer* customer = Send();
    auto* bowler = dynamic_cast<BowlingBehaviour*>(BehaviourOf(customer, alley));
    ASSERT_NE(bowler, nullptr);
    ASSERT_TRUE(
        RunUntil([&] { return bowler->GetState() == BowlingBehaviour::EBowlingState::AtCounter; }, 30.0f));
    EXPECT_EQ(alley->NumberOfCustomers, 1);
    ASSERT_TRUE(RunUntil([&] { return bowler->GetLane() != nullptr; }, 5.0f));
    EXPECT_EQ(Bookings("BowlingAlley"), 0) << "nothing is booked before the bowling is done";
    ASSERT_TRUE(RunUntilHandedBack({customer}, alley, 30.0f));
    EXPECT_GE(bowler->GetBowlingTimer(), 2.0f);
    EXPECT_GE(bowler->GetThrows(), 1);
    EXPECT_EQ(Bookings("BowlingAlley"), 1);
    EXPECT_EQ(alley->NumberOfCustomers, 0);
}

// Seats count towards the alley's capacity whether they are shown or not; with the only seat hidden
// a third bowler finds no lane and no seat once it was served at the counter: it is booked for
// that service and leaves, never served unpaid.
TEST_F(BowlingAlleyTest, ABowlerServedWithNoLaneAndNoSeatIsBookedAndLeaves)
{
    auto* alley = Place<BowlingAlley>("BowlingAlley");
    ASSERT_NE(alley, nullptr);
    PartOf(alley, "Seat1")->SetActive(false);
    // A short counter and a long game: the third bowler is done at the counter while both lanes play.
    alley->m_actionTimerSplitRatio = 0.9f;
    std::vector<Customer*> customers;
    for (int i = 0; i < 3; ++i)
        customers.push_back(Send());
    ASSERT_TRUE(RunUntilHandedBack(customers, alley, 90.0f));
    int bowled = 0;
    for (Customer* customer : customers)
    {
        const auto* bowler = dynamic_cast<const BowlingBehaviour*>(BehaviourOf(customer, alley));
        ASSERT_NE(bowler, nullptr);
        EXPECT_TRUE(bowler->HasBookedService());
        bowled += bowler->GetThrows() > 0 ? 1 : 0;
    }
    EXPECT_EQ(bowled, 2) << "two lanes";
    EXPECT_EQ(Bookings("BowlingAlley"), 3);
    EXPECT_EQ(alley->NumberOfCustomers, 0);
}
} // namespace
