// The bar from its bundled prefab: a customer on a stool is served by the bartender and drinks there;
// customers standing at the counter hold their table seat from the start, are served before those on
// stools and wave once while nobody serves them; with every table taken nobody stands at the counter;
// the bar is at capacity once it holds as many customers as seats, and beyond. Unreadable station
// tuning keeps the defaults.

#include "support/StationContract.h"

#include "simulation/Customer.h"
#include "simulation/CustomerWaveAnimData.h"
#include "stations/Bar.h"
#include "stations/BarBehaviour.h"
#include "stations/BarLine.h"
#include "stations/BarWaypoint.h"
#include "stations/Bartender.h"
#include "stations/Buffet.h"
#include "stations/Line.h"
#include "stations/Washroom.h"

#include "Engine/DataAsset.h"
#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"
#include "Engine/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class BarTest : public StationContract::StationContractWorld
{
protected:
    void SetUp() override
    {
        StationContractWorld::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // check the bar would be placed in a world that failed to set up.
        if (HasFatalFailure())
            return;
        // The cast gives null both when placing fails and when the prefab holds another station
        // type, so the one assertion below covers both. A fatal failure in SetUp also skips the
        // test body, which is why the tests use m_Bar unchecked.
        m_Bar = dynamic_cast<Bar*>(PlaceStation("Assets/Stations/Bar.prefab"));
        ASSERT_NE(m_Bar, nullptr);
    }

    // Looked up anew on each call. Callers dereference the result directly, so the customer must
    // already carry the behaviour.
    static BarBehaviour* Visit(Customer* customer) { return customer->GetComponent<BarBehaviour>(); }

    // A customer standing in for someone already seated (it is never started).
    Customer* Occupy(Line* seat)
    {
        // It is put straight into the seat's line without walking there. The caller keeps the
        // pointer, since the same customer must later be passed to RemoveFromLine to free the
        // seat.
        Customer* placeholder = PrepareCustomer(Engine::Vector3{20.0f, 0.0f, 20.0f});
        seat->AddCustomerToLine(placeholder, {});
        return placeholder;
    }

    Bartender* GetBartender() const { return m_Bar->GetGameObject()->GetComponentInChildren<Bartender>(); }

    Bar* m_Bar = nullptr;
};

TEST_F(BarTest, ACustomerOnAStoolWaitsForTheBartenderThenDrinksThereAndIsBookedOnceAtTheEnd)
{
    // The timing check at the end rests on these values, so a change in tuning stops the test here
    // and not with a puzzling duration later.
    ASSERT_FLOAT_EQ(m_Bar->GetBarTimer(), 1.0f) << "2 s of service split at 0.5";
    ASSERT_FLOAT_EQ(m_Bar->GetTableTimer(), 1.0f);
    Customer* customer = SendCustomer();
    // Control passes to the behaviour while the customer is still on its way to the stool, hence
    // the moving state expected next.
    ASSERT_TRUE(RunUntil([&] { return Visit(customer)->IsInControl(); }, 20.0f));
    EXPECT_EQ(Visit(customer)->GetState(), BarBehaviour::EBarState::MovingToBarCounterSeat);
    EXPECT_EQ(Visit(customer)->GetSeat()->GetLineType(), Line::LineType::BarCounterSeat);

    ASSERT_TRUE(RunUntil([&] { return Visit(customer)->HasBeenServed(); }, 20.0f));
    EXPECT_EQ(GetBartender()->GetState(), Bartender::EBartenderState::MoveToBar);
    ASSERT_TRUE(RunUntil(
        [&] { return Visit(customer)->GetState() == BarBehaviour::EBarState::AtBarCounterSeat; }, 5.0f));
    // Read as soon as the drinking state is seen, so walking and serving time stay out of the
    // measurement: the customer must be handed back 0.9 to 1.1 s from here.
    const float drinking = Engine::Time::GetTime();
    EXPECT_TRUE(customer->GetIsSitting());
    EXPECT_EQ(Bookings("Bar"), 0) << "nothing is booked before the drink is finished";

    ASSERT_TRUE(RunUntilHandedBack({customer}, m_Bar, 5.0f));
    EXPECT_NEAR(Engine::Time::GetTime() - drinking, 1.0f, 0.1f) << "the drinking stage";
    EXPECT_EQ(Bookings("Bar"), 1);
    EXPECT_FALSE(customer->GetIsSitting());
    EXPECT_EQ(LeakedSpots(m_Bar, {GetBartender()->GetPropWaypoint()}), std::vector<std::string>{});
}

TEST_F(BarTest, AStandingCustomerHoldsItsTableSeatWavesOnceUnservedAndIsServedBeforeAStoolCustomer)
{
    Bartender* bartender = GetBartender();
    ASSERT_NE(bartender, nullptr);
    // With the bartender inactive both customers stay unserved, so they are waiting together when
    // it returns and the order of service can be observed.
    bartender->GetGameObject()->SetActive(false);
    // Takes a stool out of use so that, with the first customer on a stool, the second one goes to
    // the counter.
    Customer* stoolBlocker = Occupy(m_Bar->GetBarCounterSeats()[1]);

    Customer* onStool = SendCustomer();
    ASSERT_TRUE(RunUntil([&] { return Visit(onStool)->CanBeServed(); }, 20.0f));
    Customer* standing = SendCustomer();
    // The wave's arm poses (the test customer's model comes without them).
    standing->m_WaveAnimData = Engine::DataAsset::Create<CustomerWaveAnimData>();
    ASSERT_TRUE(
        RunUntil([&] { return Visit(standing)->GetState() == BarBehaviour::EBarState::AtBar; }, 20.0f));
    Line* table = Visit(standing)->GetSeat();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetLineType(), Line::LineType::Seat);
    EXPECT_EQ(table->GetFrontCustomer(), standing) << "the table seat is held while it stands at the counter";
    // The stool customer is unserved as well, yet the count is 1: this line counts only those
    // standing at the counter.
    EXPECT_EQ(m_Bar->GetInteractionLine()->GetNumberOfCustomersWaitingToBeServed(), 1);

    ASSERT_TRUE(RunUntil([&] { return standing->IsWaving(); }, 1.5f)) << "nobody serves it: it waves";

    bartender->GetGameObject()->SetActive(true);
    // Stops at the first service of either customer, so the two checks below show which one it
    // was.
    ASSERT_TRUE(
        RunUntil([&] { return Visit(standing)->HasBeenServed() || Visit(onStool)->HasBeenServed(); }, 5.0f));
    EXPECT_TRUE(Visit(standing)->HasBeenServed()) << "standing customers come first";
    EXPECT_FALSE(Visit(onStool)->HasBeenServed());
    EXPECT_EQ(m_Bar->GetInteractionLine()->GetNumberOfCustomersWaitingToBeServed(), 0);

    ASSERT_TRUE(RunUntilHandedBack({standing, onStool}, m_Bar, 30.0f));
    EXPECT_EQ(Bookings("Bar"), 2);
    m_Bar->GetBarCounterSeats()[1]->RemoveFromLine(stoolBlocker);
    EXPECT_EQ(LeakedSpots(m_Bar, {GetBartender()->GetPropWaypoint()}), std::vector<std::string>{});
}

TEST_F(BarTest, WithEveryTableTakenACustomerWaitsInsteadOfStandingAtTheCounterAndTheBarCountsItAsFull)
{
    std::vector<std::pair<Line*, Customer*>> held;
    for (Line* seat : m_Bar->GetBarCounterSeats())
        held.emplace_back(seat, Occupy(seat));
    for (Line* seat : m_Bar->GetTableSeats())
        held.emplace_back(seat, Occupy(seat));
    EXPECT_EQ(m_Bar->GetAvailableStandingAtBarWaypoint(), nullptr)
        << "counter places are free, tables are not";
    EXPECT_TRUE(m_Bar->IsAtCapacity()) << "as many customers as seats";

    // Over-full: a customer waiting on top of every seat still leaves the bar at capacity.
    Customer* extra = PrepareCustomer(Engine::Vector3{22.0f, 0.0f, 20.0f});
    // With N seats this makes N + 1 customers, so a capacity test for exact equality would fail
    // here.
    m_Bar->GetWaitingLine()->AddCustomerToLine(extra, {});
    EXPECT_TRUE(m_Bar->IsAtCapacity());
    // Must go before the real customer arrives, or it would be at the front of the waiting line
    // instead.
    m_Bar->GetWaitingLine()->RemoveFromLine(extra);

    // A customer handed over while every seat is taken waits; when a table frees it takes a counter
    // place and holds that table.
    Customer* customer = PrepareCustomer();
    ASSERT_TRUE(
        customer->HandOverToBehaviour("BarBehaviour", m_Bar, Station::StationBehaviourType::HeadToStation));
    EXPECT_EQ(Visit(customer)->GetState(), BarBehaviour::EBarState::MovingToWaitWaypoint);
    RunSeconds(1.0f);
    EXPECT_EQ(m_Bar->GetWaitingLine()->GetFrontCustomer(), customer);
    Line* freed = held.back().first;
    freed->RemoveFromLine(held.back().second);
    held.pop_back();
    RunFrames(2);
    EXPECT_EQ(Visit(customer)->GetState(), BarBehaviour::EBarState::MovingToBar);
    EXPECT_EQ(Visit(customer)->GetSeat(), freed);
    EXPECT_EQ(freed->GetFrontCustomer(), customer);
    EXPECT_EQ(m_Bar->GetWaitingLine()->GetNumPeopleInLine(), 0);
    ASSERT_TRUE(RunUntilHandedBack({customer}, m_Bar, 30.0f));
    EXPECT_EQ(Bookings("Bar"), 1);
    for (const auto& [seat, placeholder] : held)
        seat->RemoveFromLine(placeholder);
    EXPECT_EQ(LeakedSpots(m_Bar, {GetBartender()->GetPropWaypoint()}), std::vector<std::string>{});
}
} // namespace

namespace
{
// The contract map with unreadable split ratios and sink time laid over it.
class BadStationTuningTest : public StationContract::StationContractWorld
{
protected:
    Options GetOptions() const override
    {
        // Starts from the base options, so the contract map stays in place and the bad values are
        // added after it.
        Options options = StationContractWorld::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/stations/BadTuningMap");
        return options;
    }
};

TEST_F(BadStationTuningTest, UnreadableSplitRatiosAndSinkTimeAreReportedAndKeepTheirDefaults)
{
    // Created before the stations are placed, so that warnings raised while they read their tuning
    // are captured.
    Engine::LogCapture log;
    auto* bar = dynamic_cast<Bar*>(PlaceStation("Assets/Stations/Bar.prefab", {-15.0f, 0.0f, 0.0f}));
    auto* buffet = dynamic_cast<Buffet*>(PlaceStation("Assets/Stations/Buffet.prefab"));
    auto* washroom =
        dynamic_cast<Washroom*>(PlaceStation("Assets/Stations/Washroom.prefab", {15.0f, 0.0f, 0.0f}));
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(buffet, nullptr);
    ASSERT_NE(washroom, nullptr);
    EXPECT_FLOAT_EQ(bar->GetSplitRatio(), 0.5f);
    // The ratio of 1.5 falls back to the default and is not clamped to 1: 4 s * 0.95 = 3.8 s,
    // where clamping would give 4 s.
    EXPECT_FLOAT_EQ(buffet->GetTableTimer(), 4.0f * 0.95f);
    EXPECT_FLOAT_EQ(washroom->GetSinkTimer(), Washroom::DEFAULT_SINK_TIMER);
    EXPECT_TRUE(log.Contains(
        Engine::LogType::Warning,
        "Tuning \"gameplay\" \"bar\".\"timerSplitRatio\" is \"half\", not a number; 0.5 is used"));
    EXPECT_TRUE(
        log.Contains(Engine::LogType::Warning,
                     "Tuning \"gameplay\" \"buffet\".\"timerSplitRatio\" is 1.5, above 1; 0.95 is used"));
    // The text spells out the default as 2, so changing DEFAULT_SINK_TIMER means changing this
    // message too.
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning,
                             "Tuning \"gameplay\" \"washroom\".\"sinkTimer\" is -3, below 0; 2 is used"));
}
} // namespace
