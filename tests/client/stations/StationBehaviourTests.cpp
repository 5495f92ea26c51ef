// The station behaviour contract (hand-over, orders, one booking, hand-back, ticks one frame after
// they are asked), the customer's animation events and the staff's looks.

#include "support/ParkTestWorld.h"

#include "simulation/Customer.h"
#include "stations/CustomerAnimEvents.h"
#include "stations/Employee.h"
#include "stations/Station.h"
#include "stations/StationBehaviour.h"
#include "stations/TrampolineBehaviour.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"
#include "Engine/Transform.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace
{
// Serves with a one-second special timer, then books as told and hands back.
class TimedBehaviour final : public StationBehaviour
{
public:
    // The base Init has to run, since a behaviour whose Init skips it never gets its visit
    // started. Only m_Steps is reset here, so it counts within one visit, while m_Ticks and
    // m_Payouts run on over several visits.
    void Init(Station* station, Customer* customer, Station::StationBehaviourType type) override
    {
        StationBehaviour::Init(station, customer, type);
        m_Steps = 0;
        if (m_WantsTicks)
            RegisterUpdate();
        StartActionTimer(1.0f, false, true, 0.0f);
    }
    // All bookings are made before HandBack, so they fall inside the same visit. With m_Bookings
    // at 2 the first adds the price to m_Payouts and the second adds 0.
    void OnStateComplete() override
    {
        ++m_Steps;
        for (int i = 0; i < m_Bookings; ++i)
            m_Payouts.push_back(BookService());
        HandBack();
    }
    void OnUpdate() override { ++m_Ticks; }

    // Both calls happen with no frame between them, so the later request has to cancel the earlier
    // one before a tick can come of it.
    void AskTicksThenStop()
    {
        RegisterUpdate();
        DeregisterUpdate();
    }

    // Init reads this once, so a test must set it before the hand-over. m_Bookings is read only
    // when the state completes.
    bool m_WantsTicks = false;
    int m_Bookings = 1;
    int m_Steps = 0;
    int m_Ticks = 0;
    std::vector<double> m_Payouts;
};

// Forgets to call the base: it never starts a visit.
class CarelessBehaviour final : public StationBehaviour
{
public:
    void Init(Station*, Customer*, Station::StationBehaviourType) override {}
};

class StationBehaviourTest : public ParkTest::ParkTestWorld
{
protected:
    void SetUp() override
    {
        ParkTest::ParkTestWorld::SetUp();
        // The names registered here are the ones the tests pass to HandOverToBehaviour.
        Engine::ComponentRegistry::RegisterComponent<TimedBehaviour>("TimedBehaviour");
        Engine::ComponentRegistry::RegisterComponent<CarelessBehaviour>("CarelessBehaviour");
    }

    Station* Stand() { return FindStation("TestStand", 0); }
    // Only attaches the behaviour; no visit starts until HandOverToBehaviour. The pointer comes
    // back through the reference so that a test can set m_Bookings or m_WantsTicks in between.
    Customer* CustomerWith(TimedBehaviour*& behaviour)
    {
        Customer* customer = SpawnCustomer();
        behaviour = customer->GetGameObject()->AddComponent<TimedBehaviour>();
        return customer;
    }
};

TEST_F(StationBehaviourTest, AVisitBooksOnceAndHandsTheCustomerBack)
{
    TimedBehaviour* behaviour = nullptr;
    Customer* customer = CustomerWith(behaviour);
    behaviour->m_Bookings = 2;
    // Recording starts before the hand-over so that the booking's command is caught. The single
    // call counted below shows that the refused second booking sent none.
    Script().Record({"CommandStationTransaction"});

    ASSERT_TRUE(
        customer->HandOverToBehaviour("TimedBehaviour", Stand(), Station::StationBehaviourType::HeadOfLine));
    EXPECT_EQ(customer->GetActiveStationBehaviour(), behaviour);
    EXPECT_TRUE(behaviour->IsInControl());
    EXPECT_EQ(behaviour->GetStation(), Stand());
    EXPECT_EQ(behaviour->GetBehaviourType(), Station::StationBehaviourType::HeadOfLine);

    Engine::LogCapture log;
    ASSERT_TRUE(RunUntil([&] { return !behaviour->IsInControl(); }, 3.0f));
    ASSERT_EQ(behaviour->m_Payouts.size(), 2u);
    EXPECT_DOUBLE_EQ(behaviour->m_Payouts[0], 5.0);
    EXPECT_DOUBLE_EQ(behaviour->m_Payouts[1], 0.0) << "the second booking of a visit is refused";
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "booked a second service in one visit"));
    EXPECT_EQ(Script().Calls("CommandStationTransaction").size(), 1u);
    EXPECT_EQ(customer->GetActiveStationBehaviour(), nullptr);

    // Nothing reaches a behaviour that handed its customer back.
    customer->OnStateComplete();
    // The timer took m_Steps from 0 to 1; a late event that still got through would make it 2 and
    // book again.
    EXPECT_EQ(behaviour->m_Steps, 1);

    // With no itinerary left the customer went home; taken out again, its next visit books again.
    EXPECT_FALSE(customer->GetGameObject()->GetActiveSelf());
    // The same behaviour component is used for the second visit, and m_Bookings is still 2. That
    // visit also tries twice and books once, so the recorded commands go from 1 to 2.
    customer->GetGameObject()->SetActive(true);
    ASSERT_TRUE(customer->Warp(EntrancePosition(), 3.0f));
    ASSERT_TRUE(
        customer->HandOverToBehaviour("TimedBehaviour", Stand(), Station::StationBehaviourType::HeadOfLine));
    ASSERT_TRUE(RunUntil([&] { return !behaviour->IsInControl(); }, 3.0f));
    EXPECT_EQ(Script().Calls("CommandStationTransaction").size(), 2u);
}

TEST_F(StationBehaviourTest, TicksStartOneFrameAfterTheyAreAskedAndTheLastRequestWins)
{
    TimedBehaviour* behaviour = nullptr;
    Customer* customer = CustomerWith(behaviour);
    behaviour->m_WantsTicks = true;
    ASSERT_TRUE(
        customer->HandOverToBehaviour("TimedBehaviour", Stand(), Station::StationBehaviourType::HeadOfLine));
    // The request is visible at once, although the first tick comes only after the next frame has
    // passed.
    EXPECT_TRUE(behaviour->WantsUpdate());
    RunFrames(1);
    EXPECT_EQ(behaviour->m_Ticks, 0) << "registered at the end of the next frame";
    RunFrames(3);
    EXPECT_GT(behaviour->m_Ticks, 0);
    ASSERT_TRUE(RunUntil([&] { return !behaviour->IsInControl(); }, 3.0f));
    EXPECT_FALSE(behaviour->WantsUpdate()) << "the hand-back leaves the tick list";
    RunFrames(3);
    // Read a few frames after the hand-back, so a tick still on its way would already be counted
    // and the number must now stand still.
    const int ticks = behaviour->m_Ticks;
    RunFrames(3);
    EXPECT_EQ(behaviour->m_Ticks, ticks);

    // Asked outside a visit, so nothing but the pair of calls itself can add or stop ticks.
    behaviour->AskTicksThenStop();
    RunFrames(4);
    EXPECT_EQ(behaviour->m_Ticks, ticks) << "a request taken back in the same frame never ticks";
}

TEST_F(StationBehaviourTest, AHandOverThatCannotStartAVisitIsReported)
{
    Customer* customer = SpawnCustomer();
    // This behaviour is on the customer, so the first hand-over fails in its Init. The second, for
    // BowlingBehaviour, fails earlier because the customer does not carry it. Both return false
    // but log different errors.
    customer->GetGameObject()->AddComponent<CarelessBehaviour>();
    Engine::LogCapture log;
    EXPECT_FALSE(customer->HandOverToBehaviour("CarelessBehaviour", Stand(),
                                               Station::StationBehaviourType::HeadOfLine));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "its Init must call StationBehaviour::Init first"));
    EXPECT_EQ(customer->GetActiveStationBehaviour(), nullptr);

    EXPECT_FALSE(customer->HandOverToBehaviour("BowlingBehaviour", Stand(),
                                               Station::StationBehaviourType::HeadOfLine));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "carries no station behaviour BowlingBehaviour"));
}

// Other tests here hand over at HeadOfLine although the stand names nothing for that moment; they
// can because they pass the behaviour's name themselves.
TEST_F(StationBehaviourTest, TheStationNamesItsBehaviourOnlyForItsMoment)
{
    Station* stand = Stand();
    EXPECT_EQ(stand->GetStationBehaviour(Station::StationBehaviourType::HeadToStation), "LineVisitBehaviour");
    EXPECT_EQ(stand->GetStationBehaviour(Station::StationBehaviourType::HeadOfLine), "");
    EXPECT_EQ(stand->GetStationBehaviour(Station::StationBehaviourType::JoinLine), "");
}

TEST_F(StationBehaviourTest, AnimationEventsReachTheCustomerOnlyWhileRegistered)
{
    TimedBehaviour* behaviour = nullptr;
    Customer* customer = CustomerWith(behaviour);
    auto* events = customer->GetGameObject()->AddComponent<CustomerAnimEvents>();
    events->m_customer = customer;
    ASSERT_TRUE(
        customer->HandOverToBehaviour("TimedBehaviour", Stand(), Station::StationBehaviourType::HeadOfLine));

    // No frame runs between the hand-over and these calls, so the one-second timer cannot have
    // fired and the step counted below comes from the event alone.
    events->OnStateComplete();
    EXPECT_EQ(behaviour->m_Steps, 0) << "not registered: ignored";
    events->RegisterForEvent(true);
    events->OnStateComplete();
    EXPECT_EQ(behaviour->m_Steps, 1);

    events->OnTrampolineBounce(); // no trampoline on this customer: nothing
    // Added after a bounce has already been ignored, so the two bounces that follow must find it
    // then, and the ignored one must not count: 2, not 3.
    auto* trampoline = customer->GetGameObject()->AddComponent<TrampolineBehaviour>();
    events->OnTrampolineBounce();
    events->OnTrampolineBounce();
    EXPECT_EQ(trampoline->GetBounceSoundCount(), 2);
}

// Each of three looks is shown alone, each about a third of the time.
TEST_F(StationBehaviourTest, AnEmployeeShowsOneOfItsLooks)
{
    std::array<int, 3> shown{};
    const int staff = 300;
    for (int n = 0; n < staff; ++n)
    {
        Engine::GameObject* object = Engine::GameObject::Create("Staff");
        // Kept inactive until m_Visuals is filled, because the employee picks its look when it
        // becomes active. Adding Employee to an active object with no looks logs an error, as the
        // end of this test shows.
        object->SetActive(false);
        std::array<Engine::GameObject*, 3> looks{};
        for (int i = 0; i < 3; ++i)
            looks[static_cast<std::size_t>(i)] = Engine::GameObject::Create("Look", object->GetTransform());
        auto* employee = object->AddComponent<Employee>();
        for (Engine::GameObject* look : looks)
            employee->m_Visuals.emplace_back(look);
        object->SetActive(true);
        int active = 0;
        for (int i = 0; i < 3; ++i)
        {
            if (looks[static_cast<std::size_t>(i)]->GetActiveSelf())
            {
                ++active;
                ++shown[static_cast<std::size_t>(i)];
            }
        }
        ASSERT_EQ(active, 1);
        // Removed at once so that 300 staff do not pile up in the world.
        Engine::DestroyImmediate(object);
    }
    // The looks are random, so the check is loose: 300 / 3 = 100 expected, give or take 300 / 10 =
    // 30. Each count may lie from 70 to 130, more than three standard deviations (about 8) either
    // way.
    for (int count : shown)
        EXPECT_NEAR(count, staff / 3, staff / 10);

    Engine::LogCapture log;
    Engine::GameObject* lookless = Engine::GameObject::Create("Lookless");
    lookless->AddComponent<Employee>();
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "has no look to show"));
}
} // namespace
