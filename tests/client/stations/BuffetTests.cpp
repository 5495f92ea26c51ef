// The buffet from its bundled prefab: a customer reserves its seat at the head of the cash line, pays,
// takes a tray at the first stop, fills it one dish a stop (no more dishes than the tray has), eats at
// its seat with the tray on the table, gives the tray back and is booked once; capacity counts every
// line and never admits more customers than seats or trays; one waiter cycle runs however often the
// levels change.

#include "support/StationContract.h"

#include "simulation/Customer.h"
#include "stations/Buffet.h"
#include "stations/BuffetBehaviour.h"
#include "stations/BuffetEmployee.h"
#include "stations/FoodTray.h"
#include "stations/Line.h"
#include "stations/Table.h"
#include "stations/Waypoint.h"

#include "Engine/GameObject.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
class BuffetTest : public StationContract::StationContractWorld
{
protected:
    void SetUp() override
    {
        StationContractWorld::SetUp();
        if (HasFatalFailure())
            return;
        m_Buffet = dynamic_cast<Buffet*>(PlaceStation("Assets/Stations/Buffet.prefab"));
        ASSERT_NE(m_Buffet, nullptr);
    }

    static BuffetBehaviour* Visit(Customer* customer) { return customer->GetComponent<BuffetBehaviour>(); }

    Customer* Placeholder() { return PrepareCustomer(Engine::Vector3{20.0f, 0.0f, 20.0f}); }

    Buffet* m_Buffet = nullptr;
};

TEST_F(BuffetTest, ACustomerReservesASeatPaysFillsATrayStopByStopEatsWithItOnTheTableAndIsBookedOnce)
{
    ASSERT_FLOAT_EQ(m_Buffet->GetBuffetLineTimer(), 1.0f) << "4 s of service split at 0.75";
    ASSERT_FLOAT_EQ(m_Buffet->GetTableTimer(), 3.0f);
    Customer* customer = SendCustomer();
    ASSERT_TRUE(RunUntil([&] { return Visit(customer)->IsInControl(); }, 20.0f));
    BuffetBehaviour* visit = Visit(customer);
    EXPECT_EQ(visit->GetState(), BuffetBehaviour::EBuffetState::AtCash);
    Line* seat = visit->GetSeat();
    ASSERT_NE(seat, nullptr);
    EXPECT_EQ(seat->GetFrontCustomer(), customer) << "the seat is reserved at the cash";

    ASSERT_TRUE(RunUntil([&] { return visit->GetFoodTray() != nullptr; }, 10.0f));
    FoodTray* tray = visit->GetFoodTray();
    EXPECT_TRUE(tray->GetGameObject()->GetActiveSelf());
    EXPECT_EQ(m_Buffet->GetLines()[0].Get()->GetNumPeopleInLine(), 0) << "it left the cash line";

    ASSERT_TRUE(RunUntil([&] { return visit->GetState() == BuffetBehaviour::EBuffetState::AtTable; }, 20.0f));
    const float eating = Engine::Time::GetTime();
    EXPECT_EQ(tray->GetShownFoodProps(), 2) << "three stops fill a tray of two dishes, and no more";
    EXPECT_EQ(tray->GetTransform()->GetParent(), seat->GetComponent<Table>()->GetTableAnchor())
        << "the tray is put down on the table";
    EXPECT_EQ(Bookings("Buffet"), 0);

    ASSERT_TRUE(RunUntilHandedBack({customer}, m_Buffet, 10.0f));
    EXPECT_NEAR(Engine::Time::GetTime() - eating, 3.0f, 0.1f) << "the meal";
    EXPECT_EQ(Bookings("Buffet"), 1);
    EXPECT_FALSE(tray->GetGameObject()->GetActiveSelf()) << "the tray is back in the pool";
    EXPECT_EQ(tray->GetShownFoodProps(), 0);
    EXPECT_EQ(
        LeakedSpots(
            m_Buffet,
            {m_Buffet->GetGameObject()->GetComponentInChildren<BuffetEmployee>()->GetCurrentWaypoint()}),
        std::vector<std::string>{});
}

TEST_F(BuffetTest, CapacityCountsEveryLineAndNeverAdmitsMoreCustomersThanSeatsOrTrays)
{
    // A second cash line, as an upgrade might add.
    Line* cash = m_Buffet->GetLines()[0].Get();
    Engine::Instantiate(cash->GetGameObject(), m_Buffet->GetTransform());
    m_Buffet->UpdateLevels("");
    ASSERT_EQ(m_Buffet->GetLines().size(), 2u);
    ASSERT_EQ(m_Buffet->GetTableSeats().size(), 3u);

    Customer* seated = Placeholder();
    m_Buffet->GetTableSeats()[0]->AddCustomerToLine(seated, {});
    m_Buffet->GetLines()[0].Get()->AddCustomerToLine(Placeholder(), {});
    EXPECT_FALSE(m_Buffet->IsAtCapacity()) << "two of three seats spoken for";
    m_Buffet->GetLines()[1].Get()->AddCustomerToLine(Placeholder(), {});
    EXPECT_TRUE(m_Buffet->IsAtCapacity()) << "the second line's customer needs the last seat";

    // With one tray left in the pool, one customer in line fills the buffet, whatever the seats.
    m_Buffet->GetTableSeats()[0]->RemoveFromLine(seated);
    m_Buffet->GetLines()[1].Get()->PopFrontOfLine();
    m_Buffet->m_foodTrays.resize(1);
    EXPECT_TRUE(m_Buffet->IsAtCapacity()) << "one tray, one customer waiting for it";
}

TEST_F(BuffetTest, OneWaiterCycleRunsHoweverOftenTheLevelsChange)
{
    auto* waiter = m_Buffet->GetGameObject()->GetComponentInChildren<BuffetEmployee>();
    ASSERT_NE(waiter, nullptr);
    EXPECT_TRUE(waiter->IsCycleRunning());
    m_Buffet->UpdateLevels("");
    m_Buffet->UpdateLevels("");
    int mostHeld = 0;
    bool visited = false;
    for (int frame = 0; frame < 20 * 60; ++frame)
    {
        int held = 0;
        for (const auto& spot : std::vector<Engine::WeakRef<Waypoint>>(m_Buffet->m_waiterWaypoints))
            held += spot.Get()->IsOccupied() ? 1 : 0;
        mostHeld = std::max(mostHeld, held);
        visited = visited || held == 1;
        RunFrames(1);
    }
    EXPECT_TRUE(visited) << "the waiter works its spots";
    EXPECT_EQ(mostHeld, 1) << "one cycle holds one spot at a time";
}
} // namespace
