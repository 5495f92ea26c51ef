// The ticket booth and its escalators on the station contract fixture: sales against the theaters'
// free tickets, the sign and its count event, the bookings, the escalator turn and speed, and a booth
// customer riding an escalator up.

#include "support/StationContract.h"

#include "core/GameEvents/StationEvents.h"
#include "simulation/Customer.h"
#include "simulation/SimManager.h"
#include "stations/Line.h"
#include "stations/Theater.h"
#include "stations/TicketBooth.h"
#include "stations/TicketBoothEscalatorsBehaviour.h"
#include "stations/Waypoint.h"
#include "tuning/MapsTuning.h"

#include "Engine/GameObject.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Transform.h"
#include "Engine/World/TextMesh.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Each test places its own booth and theaters, then either calls the booth's sale directly or
// sends a customer through the whole visit. The helpers use up a theater's tickets and read back
// the sign's text and the last count event, so a test can compare what was sold with what was
// shown and booked.
class TicketBoothTest : public StationContract::StationContractWorld
{
protected:
    Options GetOptions() const override
    {
        Options options = StationContract::StationContractWorld::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/stations/MovieMap");
        return options;
    }

    void SetUp() override
    {
        StationContract::StationContractWorld::SetUp();
        // Recording starts before a test places its booth, so LastCount also sees events raised
        // during placement.
        Bus().Record<GameEvents::UpdateTicketCount>();
    }

    // Takes the bare prefab name, "TicketBoothEscalators" being the variant with escalators. The
    // result is null if the placed station is no TicketBooth.
    TicketBooth* PlaceBooth(const std::string& prefab = "TicketBooth")
    {
        return dynamic_cast<TicketBooth*>(PlaceStation("Assets/Stations/" + prefab + ".prefab"));
    }

    // A theater of the map (not a stop of the itinerary: ticket holders reach it from the booth).
    Theater* PlaceTheater(Engine::Vector3 at)
    {
        auto* theater = dynamic_cast<Theater*>(PlaceStation("Assets/Stations/Theater.prefab", at));
        SimManager* sim = SimManager::Instance();
        if (theater == nullptr || sim == nullptr)
            return nullptr;
        // The placed station is withdrawn from the map's station data before it joins m_Theaters,
        // so it counts as a theater only.
        sim->RemoveCustomEventMapPrefabData(theater->GetGameObject(), ECustomEventPrefabType::Station);
        sim->m_Theaters.emplace_back(theater);
        return theater;
    }

    // Fills the theater's tickets with stand-in customers until `free` are left.
    void LeaveFree(Theater* theater, int free)
    {
        // GetCapacity is the number of tickets still free, not the size of the house, so each
        // purchase lowers it. With 10 seats, LeaveFree(open, 3) sells 7. A theater already at or
        // below `free` is left as it is.
        while (theater->GetCapacity() > free)
            theater->PurchaseTicket(PrepareCustomer());
    }

    // A booth without a label gives a text that can equal no number, so the comparison fails with
    // a readable message instead of a null access.
    static std::string Sign(const TicketBooth* booth)
    {
        const Engine::World::TextMesh* label = booth->m_TicketText.Get();
        return label != nullptr ? label->GetText() : "<no sign>";
    }
    // 0 is a real count (sold out), so "no event yet" needs a value no sale can produce.
    int LastCount()
    {
        const auto& records = Bus().Records<GameEvents::UpdateTicketCount>();
        return records.empty() ? -1000 : records.back().m_Count;
    }
};

TEST_F(TicketBoothTest, ASaleGoesToATheaterWithFreeTicketsAndIsBookedOnce)
{
    TicketBooth* booth = PlaceBooth();
    // The full theater is placed first, so a booth that took the first theater without looking at
    // its free tickets would fail here.
    Theater* full = PlaceTheater({-20, 0, 20});
    Theater* open = PlaceTheater({20, 0, 20});
    ASSERT_NE(booth, nullptr);
    ASSERT_NE(full, nullptr);
    ASSERT_NE(open, nullptr);
    ASSERT_EQ(full->GetSeatCount(), 10);
    LeaveFree(full, 0);
    LeaveFree(open, 3);

    for (int sale = 0; sale < 3; ++sale)
    {
        Customer* customer = PrepareCustomer();
        // The call stands for a finished serving action, with no walk or queue. A result above 0
        // means a ticket was sold, 0 a refusal.
        EXPECT_GT(booth->OnActionTimerComplete(customer, false), 0.0) << "sale " << sale;
        EXPECT_EQ(customer->GetTheater(), open) << "sale " << sale;
        EXPECT_TRUE(open->HoldsTicket(customer)) << "sale " << sale;
        // The full theater adds nothing to the sign: 3 free tickets show as 2, 1 and 0 after the
        // sales.
        EXPECT_EQ(Sign(booth), std::to_string(2 - sale)) << "sale " << sale;
        EXPECT_EQ(LastCount(), 2 - sale) << "sale " << sale;
    }
    EXPECT_EQ(Bookings("TicketBooth"), 3);

    // Every theater full: nothing sold, nothing booked, the customer keeps no ticket.
    Customer* late = PrepareCustomer();
    EXPECT_EQ(booth->OnActionTimerComplete(late, false), 0.0);
    EXPECT_EQ(late->GetTheater(), nullptr);
    EXPECT_EQ(open->GetNumTicketHolders(), 10);
    EXPECT_EQ(Bookings("TicketBooth"), 3);
}

TEST_F(TicketBoothTest, ACustomerPlacedAfterALoadGetsItsTicketUnbooked)
{
    TicketBooth* booth = PlaceBooth();
    Theater* theater = PlaceTheater({20, 0, 20});
    ASSERT_NE(theater, nullptr);
    Customer* customer = PrepareCustomer();
    // The flag must be set before the call; it is all that sets this customer apart from a paying
    // one.
    customer->IsRepopulating = true;
    EXPECT_EQ(booth->OnActionTimerComplete(customer, false), 1.0);
    EXPECT_TRUE(theater->HoldsTicket(customer));
    EXPECT_EQ(Bookings("TicketBooth"), 0);
}

// Tickets are seats x the multiplier, truncated, and the theater is full exactly when none is left.
TEST_F(TicketBoothTest, AFractionalMultiplierSellsExactlyTheTicketsItReports)
{
    PlaceBooth();
    struct Case
    {
        const char* name;
        int activeSeats;
        float multiplier;
        int tickets;
    };
    // 3 x 1.5 is 4.5 and must give 4, where rounding up would give 5.
    const Case cases[] = {
        {"10 seats x 1.5", 10, 1.5f, 15}, {"3 seats x 1.5", 3, 1.5f, 4}, {"3 seats x 1", 3, 1.0f, 3}};
    float x = 0.0f;
    for (const Case& c : cases)
    {
        // Theaters of earlier cases stay on the map, so each new one stands 20 further along: 20,
        // 40, 60.
        Theater* theater = PlaceTheater({x += 20.0f, 0, 20});
        ASSERT_NE(theater, nullptr) << c.name;
        Engine::Transform* seats = theater->GetTransform()->Find("Seats");
        ASSERT_NE(seats, nullptr);
        for (int i = 0; i < 10; ++i)
            seats->GetChild(i)->GetGameObject()->SetActive(i < c.activeSeats);
        theater->m_CapacityMultiplier = c.multiplier;
        // Comes after both the seats and the multiplier are set, so that the theater's refreshed
        // count takes in both.
        theater->UpdateLevels("");
        // GetSeatCount includes the multiplier: 10 active seats report 15.
        EXPECT_EQ(theater->GetSeatCount(), c.tickets) << c.name;
        int sold = 0;
        // The bound of 100, far above the largest case, turns a theater that never fills into a
        // failed count instead of an endless loop.
        while (!theater->IsAtCapacity() && sold < 100)
        {
            theater->PurchaseTicket(PrepareCustomer());
            ++sold;
        }
        EXPECT_EQ(sold, c.tickets) << c.name;
        // Were fullness measured against the untruncated 4.5, a fifth ticket would be sold and
        // this would be -1.
        EXPECT_EQ(theater->GetCapacity(), 0) << c.name;
    }
}

TEST_F(TicketBoothTest, EscalatorsAreHandedOutInTurn)
{
    TicketBooth* booth = PlaceBooth("TicketBoothEscalators");
    ASSERT_NE(booth, nullptr);
    // Three entries share two indices, EntryC using 0 like EntryA, so the index is not the entry's
    // position. The last two turns check the wrap to the start.
    const std::vector<std::pair<std::string, int>> expected = {
        {"EntryA", 0}, {"EntryB", 1}, {"EntryC", 0}, {"EntryA", 0}, {"EntryB", 1}};
    for (std::size_t turn = 0; turn < expected.size(); ++turn)
    {
        // Reset each turn, so an index the call leaves unwritten shows up as -1.
        int index = -1;
        Waypoint* entry = booth->GetNextEscalatorData(index);
        ASSERT_NE(entry, nullptr) << "turn " << turn;
        EXPECT_EQ(entry->GetGameObject()->GetName(), expected[turn].first) << "turn " << turn;
        EXPECT_EQ(index, expected[turn].second) << "turn " << turn;
    }
}

TEST_F(TicketBoothTest, EscalatorSpeedFollowsTheUpgrade)
{
    TicketBooth* booth = PlaceBooth("TicketBoothEscalators");
    ASSERT_NE(booth, nullptr);
    EXPECT_FLOAT_EQ(booth->EscalatorSpeed(), 2.0f) << "no \"Escalators\" entry: level 0";
    RunCommand("team['" + MapsTuning::CurrentMapDataID() +
               "']['Stations']['TicketBooth'][0].update({'Escalators': 2})");
    // The command changes only the team data; the booth picks up the new level through this call.
    booth->UpdateLevels("Escalators");
    EXPECT_FLOAT_EQ(booth->EscalatorSpeed(), 4.0f);
    RunCommand("team['" + MapsTuning::CurrentMapDataID() +
               "']['Stations']['TicketBooth'][0].update({'Escalators': 9})");
    booth->UpdateLevels("Escalators");
    EXPECT_FLOAT_EQ(booth->EscalatorSpeed(), 4.0f) << "a level past the tuning uses its last speed";
}

// A customer served at the booth rides up at the upgraded speed; the bottom is free again after it and
// a second customer takes the other escalator.
TEST_F(TicketBoothTest, BoothCustomersRideUpTheEscalatorAtTheBoothSpeed)
{
    TicketBooth* booth = PlaceBooth("TicketBoothEscalators");
    Theater* theater = PlaceTheater({20, 0, 20});
    ASSERT_NE(booth, nullptr);
    ASSERT_NE(theater, nullptr);
    RunCommand("team['" + MapsTuning::CurrentMapDataID() +
               "']['Stations']['TicketBooth'][0].update({'Escalators': 1})");
    booth->UpdateLevels("Escalators");
    // Differs from the 2.0 of level 0, so the ride speed checked below can only match if the
    // upgrade reached the agent.
    ASSERT_FLOAT_EQ(booth->EscalatorSpeed(), 3.0f);

    Customer* first = SendCustomer();
    Customer* second = SendCustomer();
    auto* firstRide = first->GetGameObject()->GetComponent<TicketBoothEscalatorsBehaviour>();
    auto* secondRide = second->GetGameObject()->GetComponent<TicketBoothEscalatorsBehaviour>();
    ASSERT_NE(firstRide, nullptr);
    ASSERT_NE(secondRide, nullptr);
    ASSERT_TRUE(
        RunUntil([&] { return firstRide->GetVisitCount() > 0 && secondRide->GetVisitCount() > 0; }, 60.0f));
    // Stays 0 if no frame catches the ride and becomes -1 without an agent; either fails the check
    // below.
    float rideSpeed = 0.0f;
    ASSERT_TRUE(RunUntil(
        [&]
        {
            // Sampled while the wait runs, because the speed matters only during the ride.
            // GetState can keep its last value after the customer is handed back, hence the
            // IsInControl check.
            if (firstRide->IsInControl() &&
                firstRide->GetState() == TicketBoothEscalatorsBehaviour::ETicketBoothState::MovingUpEscalator)
                rideSpeed = first->GetAgent() != nullptr ? first->GetAgent()->GetSpeed() : -1.0f;
            return IsDone(first, booth) && IsDone(second, booth);
        },
        90.0f));
    EXPECT_FLOAT_EQ(rideSpeed, 3.0f);
    EXPECT_NE(firstRide->GetChosenEscalatorIndex(), secondRide->GetChosenEscalatorIndex());
    EXPECT_TRUE(theater->HoldsTicket(first));
    EXPECT_TRUE(theater->HoldsTicket(second));
    EXPECT_EQ(Bookings("TicketBooth"), 2);
    EXPECT_EQ(StationActions(booth), 2);
    EXPECT_TRUE(LeakedSpots(booth).empty());
}

// With every theater full the customer is refused at the head of the line, shown the angry emoji and
// handed back, unbooked.
TEST_F(TicketBoothTest, ARefusedCustomerLeavesTheLineWithoutATicket)
{
    TicketBooth* booth = PlaceBooth("TicketBoothEscalators");
    Theater* theater = PlaceTheater({20, 0, 20});
    ASSERT_NE(theater, nullptr);
    // Sold out before the customer is sent, so no ticket can be free when it reaches the head of
    // the line.
    LeaveFree(theater, 0);
    Customer* customer = SendCustomer();
    auto* ride = customer->GetGameObject()->GetComponent<TicketBoothEscalatorsBehaviour>();
    ASSERT_NE(ride, nullptr);
    ASSERT_TRUE(RunUntil([&] { return ride->GetVisitCount() > 0; }, 60.0f));
    ASSERT_TRUE(RunUntilHandedBack({customer}, booth, 60.0f));
    // The state outlasts the hand-back and tells a refusal from a completed ride.
    EXPECT_EQ(ride->GetState(), TicketBoothEscalatorsBehaviour::ETicketBoothState::Refused);
    EXPECT_EQ(customer->GetTheater(), nullptr);
    EXPECT_EQ(Bookings("TicketBooth"), 0);
    EXPECT_TRUE(LeakedSpots(booth).empty());
}
} // namespace
