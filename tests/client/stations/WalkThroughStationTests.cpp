// The washroom, the hedge maze, the gift shop and the petting zoos from their bundled prefabs: stall
// doors, the flush and the sink; the maze's posts and its walk; browsing then the checkout; the zoo's
// route, its emoji and its count; and the places each station keeps as its own.

#include "support/StationContract.h"

#include "core/GameEvents/SimulationEvents.h"
#include "simulation/Customer.h"
#include "simulation/EmojiData.h"
#include "simulation/EmojiDisplay.h"
#include "stations/GiftShop.h"
#include "stations/GiftShopBehaviour.h"
#include "stations/HedgeMaze.h"
#include "stations/HedgeMazeBehaviour.h"
#include "stations/Line.h"
#include "stations/MonsterPettingZoo.h"
#include "stations/PettingZoo.h"
#include "stations/PettingZooBehaviour.h"
#include "stations/Stall.h"
#include "stations/Washroom.h"
#include "stations/WashroomBehaviour.h"
#include "stations/Waypoint.h"

#include "Engine/Audio/AudioEventEmitter.h"
#include "Engine/GameObject.h"
#include "Engine/Resources.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using StationContract::StationContractWorld;

// Climbs from a line or sink to the station of type T that holds it. Two stations placed from one
// prefab have parts that look alike, so comparing the owner with the station whose list gave the
// part is what tells them apart.
template <class T> T* Owner(const Engine::Component* part)
{
    return part->GetComponentInParent<T>(true);
}

// ---- washroom ------------------------------------------------------------------------------------

class WashroomTest : public StationContractWorld
{
protected:
    // Looks the behaviour up on the customer at each call and returns it unchecked. The tests
    // dereference the result at once, so the customer must already carry the component.
    static WashroomBehaviour* Visit(Customer* customer)
    {
        return customer->GetComponent<WashroomBehaviour>();
    }
};

TEST_F(WashroomTest, TheDoorShutsOnArrivalTheCustomerIsBookedAndFlushesThenWashesAndLeavesByTheExit)
{
    auto* washroom = dynamic_cast<Washroom*>(PlaceStation("Assets/Stations/Washroom.prefab"));
    ASSERT_NE(washroom, nullptr);
    ASSERT_EQ(washroom->GetStalls().size(), 2u);
    // The stalls come as plain lines, so the cast relies on each entry really being a Stall. A yaw
    // of 60 is the open door here and 0 the shut one; the later checks use the same two angles.
    for (const Line* stall : washroom->GetStalls())
        EXPECT_NEAR(static_cast<const Stall*>(stall)->GetDoorYaw(), 60.0f, 0.01f) << "doors start open";

    Customer* customer = SendCustomer();
    ASSERT_TRUE(RunUntil(
        [&] { return Visit(customer)->GetWashroomState() == WashroomBehaviour::WashroomState::UseStall; },
        30.0f));
    // The stall is kept while the customer is still using it, so the door and line checks after
    // the customer has left do not depend on what the visit reports by then.
    auto* stall = static_cast<Stall*>(Visit(customer)->GetStall());
    // The door swings over time, so the yaw is read only after 0.6 s. Read on the frame the state
    // changes, it could still be anywhere between 60 and 0.
    RunSeconds(0.6f);
    EXPECT_NEAR(stall->GetDoorYaw(), 0.0f, 0.01f) << "the door shut behind the customer";
    EXPECT_TRUE(customer->GetIsSitting());
    EXPECT_EQ(Bookings("Washroom"), 0);

    ASSERT_TRUE(RunUntil(
        [&] { return Visit(customer)->GetWashroomState() == WashroomBehaviour::WashroomState::GoToSink; },
        5.0f));
    EXPECT_EQ(Bookings("Washroom"), 1) << "booked as it leaves the stall, before washing";
    EXPECT_EQ(StationActions(washroom), 0) << "booked straight through the station: no action event";
    EXPECT_TRUE(customer->HasMoneyShowing());
    // This has to be checked before time runs on: 0.6 s later the swing is over and the door
    // stands at 60 again.
    EXPECT_TRUE(stall->IsDoorOpening()) << "the flush swings the door open";
    EXPECT_EQ(stall->GetNumPeopleInLine(), 0);
    RunSeconds(0.6f);
    EXPECT_NEAR(stall->GetDoorYaw(), 60.0f, 0.01f);

    ASSERT_TRUE(RunUntil(
        [&] { return Visit(customer)->GetWashroomState() == WashroomBehaviour::WashroomState::MoveToExit; },
        10.0f));
    ASSERT_TRUE(RunUntilHandedBack({customer}, washroom, 10.0f));
    // Still one booking after the sink and the walk out, so neither of those steps charges the
    // customer a second time.
    EXPECT_EQ(Bookings("Washroom"), 1);
    EXPECT_TRUE(LeakedSpots(washroom).empty());
}

// Both stalls taken: the customer at the head of the line waits there, going nowhere, keeping the head
// (the customer behind it waits in line), and walks to the first stall that frees the next frame.
TEST_F(WashroomTest, TheHeadOfTheLineWaitsWhileEveryStallIsTakenAndTakesTheFirstThatFrees)
{
    auto* washroom = dynamic_cast<Washroom*>(PlaceStation("Assets/Stations/Washroom.prefab"));
    ASSERT_NE(washroom, nullptr);
    ASSERT_EQ(washroom->GetStalls().size(), 2u);
    std::vector<Customer*> customers;
    // Four customers for two stalls: two fill the stalls, one waits at the head and one is left
    // behind it. They are sent 18 frames apart, which is 0.3 s at the 60 frames a second that the
    // 600-frame limit below counts with.
    for (int i = 0; i < 4; ++i)
    {
        customers.push_back(SendCustomer());
        RunFrames(18);
    }
    Customer* head = nullptr;
    ASSERT_TRUE(RunUntil(
        [&]
        {
            // A state counts only while the behaviour is in control of its customer, so that test
            // comes first. The loop sets the outer pointer, which the rest of the test follows.
            for (Customer* customer : customers)
                if (Visit(customer)->IsInControl() &&
                    Visit(customer)->GetWashroomState() == WashroomBehaviour::WashroomState::WaitForFreeStall)
                    head = customer;
            return head != nullptr;
        },
        30.0f));
    // Every stall held by another customer.
    const auto stallsTaken = [&]
    {
        // A stall counts as free when it is empty or when the head itself is at its front. The
        // second case matters because the head may have claimed the freed stall by the time this
        // looks; without it the loop below would go on expecting a head that has already left to
        // stay put. The lambda reads the head by reference, so it is called only once one is
        // found.
        for (const Line* stall : washroom->GetStalls())
            if (stall->GetNumPeopleInLine() == 0 || stall->GetFrontCustomer() == head)
                return false;
        return true;
    };
    ASSERT_TRUE(stallsTaken()) << "the head waits only while every stall is taken";
    const Line* line = head->GetLine();
    ASSERT_NE(line, nullptr);
    // Its walk ends at the head of the line, wherever it stands now.
    const Engine::Vector3 target = head->GetCurrentTarget();
    EXPECT_LT((target - line->GetLinePosition(0)).Magnitude(), 0.5f) << "the head waits at the head";
    int waitedFrames = 0;
    // The frame is run at the end of the body, so the stalls are looked at again straight after
    // each frame. The frame that frees a stall therefore ends the loop before the waiting checks
    // could fail on a head that is now allowed to move.
    while (stallsTaken())
    {
        ASSERT_EQ(Visit(head)->GetWashroomState(), WashroomBehaviour::WashroomState::WaitForFreeStall);
        ASSERT_LT((head->GetCurrentTarget() - target).Magnitude(), 0.01f) << "the head stays put";
        ASSERT_EQ(line->GetFrontCustomer(), head) << "and keeps the head of the line";
        // Customers already in a stall are in control too, but in another state. One in
        // WaitForFreeStall here would mean that two customers had been handed over to wait at the
        // same time.
        for (Customer* customer : customers)
            if (customer != head && Visit(customer)->IsInControl())
            {
                ASSERT_NE(Visit(customer)->GetWashroomState(),
                          WashroomBehaviour::WashroomState::WaitForFreeStall)
                    << "only the head is handed over";
            }
        RunFrames(1);
        // Bounds the loop, which would otherwise spin for good if no stall ever freed.
        ASSERT_LT(++waitedFrames, 600) << "no stall freed in 10 s";
    }
    // Guards against an empty pass: had a stall freed almost at once, the checks in the loop would
    // have run too few times to show that the head waits.
    EXPECT_GT(waitedFrames, 10);
    Line* freed = nullptr;
    // This is the test from stallsTaken turned round, so once the loop has ended at least one
    // stall matches.
    for (Line* stall : washroom->GetStalls())
        if (stall->GetNumPeopleInLine() == 0 || stall->GetFrontCustomer() == head)
            freed = stall;
    ASSERT_NE(freed, nullptr);
    // Leaves the head time to notice the free stall and set off, since it reacts on a following
    // frame and not at the moment the stall frees.
    RunFrames(2);
    EXPECT_EQ(Visit(head)->GetWashroomState(), WashroomBehaviour::WashroomState::GoToStall);
    EXPECT_EQ(Visit(head)->GetStall(), freed);
    ASSERT_TRUE(RunUntilHandedBack(customers, washroom, 60.0f));
    EXPECT_EQ(Bookings("Washroom"), 4);
    EXPECT_TRUE(LeakedSpots(washroom).empty());
}

TEST_F(WashroomTest, TwoWashroomsKeepTheirOwnStallsAndSinksAndOneWithoutSinksHandsBackFromTheStall)
{
    auto* first =
        dynamic_cast<Washroom*>(PlaceStation("Assets/Stations/Washroom.prefab", {-15.0f, 0.0f, 0.0f}));
    auto* second =
        dynamic_cast<Washroom*>(PlaceStation("Assets/Stations/Washroom.prefab", {15.0f, 0.0f, 0.0f}));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The first washroom collects its parts again now that the second one stands in the park. If
    // it gathered beyond its own children, the counts below would be 4 stalls and 2 sinks instead
    // of 2 and 1.
    first->UpdateLevels("");
    for (const Washroom* washroom : {first, second})
    {
        ASSERT_EQ(washroom->GetStalls().size(), 2u);
        ASSERT_EQ(washroom->GetSinks().size(), 1u);
        for (const Line* line : washroom->GetStalls())
            EXPECT_EQ(Owner<Washroom>(line), washroom);
        EXPECT_EQ(Owner<Washroom>(washroom->GetSinks()[0]), washroom);
    }

    // The second washroom's sink is switched off.
    second->GetSinks()[0]->GetGameObject()->SetActive(false);
    // Switching the sink off is followed by a refresh, after which the list holds active sinks
    // only and is empty here.
    second->UpdateLevels("");
    EXPECT_TRUE(second->GetSinks().empty());
    Customer* customer = PrepareCustomer();
    // Hands the customer directly to the behaviour as the head of the line, so the test needs no
    // walk through the queue first.
    customer->HandOverToBehaviour("WashroomBehaviour", second, Station::StationBehaviourType::HeadOfLine);
    ASSERT_TRUE(RunUntilHandedBack({customer}, second, 40.0f));
    EXPECT_EQ(Bookings("Washroom"), 1);
    EXPECT_TRUE(LeakedSpots(second).empty());
}

// ---- hedge maze ----------------------------------------------------------------------------------

class HedgeMazeTest : public StationContractWorld
{
protected:
    static HedgeMazeBehaviour* Visit(Customer* customer)
    {
        return customer->GetComponent<HedgeMazeBehaviour>();
    }
};

TEST_F(HedgeMazeTest, ACustomerPaysLeavingThePostThenWalksThreePointsEachDifferentFromTheLastAndLeaves)
{
    auto* maze = dynamic_cast<HedgeMaze*>(PlaceStation("Assets/Stations/HedgeMaze.prefab"));
    ASSERT_NE(maze, nullptr);
    Customer* customer = SendCustomer();
    ASSERT_TRUE(RunUntil(
        [&] {
            return Visit(customer)->GetHedgeMazeState() ==
                   HedgeMazeBehaviour::HedgeMazeState::UseHedgeMazeLine;
        },
        30.0f));
    EXPECT_EQ(Bookings("HedgeMaze"), 0);
    ASSERT_TRUE(RunUntil(
        [&]
        {
            return Visit(customer)->GetHedgeMazeState() ==
                   HedgeMazeBehaviour::HedgeMazeState::GoToHedgeMazeWaypoint1;
        },
        2.0f));
    EXPECT_EQ(Bookings("HedgeMaze"), 1) << "booked as it leaves the post, before the walk";
    EXPECT_EQ(StationActions(maze), 0) << "booked straight through the station: no action event";
    EXPECT_TRUE(customer->HasMoneyShowing());

    // The customer is already on its way to the first point, so that one is recorded by hand. The
    // poll below adds a point only when the state changes, and would miss it.
    std::vector<const Waypoint*> points{Visit(customer)->GetCurrentDestination()};
    auto state = Visit(customer)->GetHedgeMazeState();
    ASSERT_TRUE(RunUntil(
        [&]
        {
            const auto now = Visit(customer)->GetHedgeMazeState();
            // Each change of state that has a destination adds one point: the second and the third
            // join the first, making 3. The change to MoveToExit is seen here as well, so a
            // destination still set at that moment would add a fourth and fail the size check.
            if (now != state && Visit(customer)->GetCurrentDestination() != nullptr)
                points.push_back(Visit(customer)->GetCurrentDestination());
            state = now;
            return now == HedgeMazeBehaviour::HedgeMazeState::MoveToExit;
        },
        60.0f));
    ASSERT_EQ(points.size(), 3u);
    // Only neighbours in the walk must differ; the third point may be the first one again.
    EXPECT_NE(points[0], points[1]);
    EXPECT_NE(points[1], points[2]);
    EXPECT_FALSE(maze->IsAtCapacity());
    ASSERT_TRUE(RunUntilHandedBack({customer}, maze, 20.0f));
    EXPECT_EQ(Bookings("HedgeMaze"), 1);
    EXPECT_TRUE(LeakedSpots(maze).empty());
}

TEST_F(HedgeMazeTest, PostsAnUpgradeAddsTakeCustomersAndTwoMazesKeepTheirOwnPosts)
{
    auto* first =
        dynamic_cast<HedgeMaze*>(PlaceStation("Assets/Stations/HedgeMaze.prefab", {-15.0f, 0.0f, 0.0f}));
    auto* second =
        dynamic_cast<HedgeMaze*>(PlaceStation("Assets/Stations/HedgeMaze.prefab", {15.0f, 0.0f, 0.0f}));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    Engine::GameObject* post = first->GetTicketLines()[0]->GetGameObject();
    // The copy is placed under the first maze, which makes it that maze's post. It is switched off
    // before the refresh, so the count stays at 2, and then switched on and refreshed again to
    // reach 3.
    Engine::GameObject* added = Engine::Instantiate(post, first->GetTransform());
    added->SetActive(false);
    first->UpdateLevels("");
    EXPECT_EQ(first->GetTicketLines().size(), 2u) << "an inactive post takes nobody";
    added->SetActive(true);
    first->UpdateLevels("");
    EXPECT_EQ(first->GetTicketLines().size(), 3u) << "the post the upgrade shows takes customers";
    EXPECT_EQ(second->GetTicketLines().size(), 2u);
    for (const HedgeMaze* maze : {first, second})
        for (const Line* line : maze->GetTicketLines())
        {
            EXPECT_EQ(Owner<HedgeMaze>(line), maze);
            EXPECT_EQ(line->GetMaxPerLine(), 1);
        }
}

TEST_F(HedgeMazeTest, AMazeWithoutPointsSendsThePayingCustomerStraightToTheExit)
{
    auto* maze = dynamic_cast<HedgeMaze*>(PlaceStation("Assets/Stations/HedgeMaze.prefab"));
    ASSERT_NE(maze, nullptr);
    // Only the points of this placed maze are emptied. The post is left in place, so the customer
    // still pays there, and the single booking below shows that payment does not depend on the
    // walk.
    maze->m_hedgeMazeWaypoints.clear();
    Customer* customer = PrepareCustomer();
    ASSERT_TRUE(
        customer->HandOverToBehaviour("HedgeMazeBehaviour", maze, Station::StationBehaviourType::HeadOfLine));
    ASSERT_TRUE(RunUntil(
        [&]
        { return Visit(customer)->GetHedgeMazeState() == HedgeMazeBehaviour::HedgeMazeState::MoveToExit; },
        20.0f));
    EXPECT_EQ(Bookings("HedgeMaze"), 1);
    ASSERT_TRUE(RunUntilHandedBack({customer}, maze, 20.0f));
    EXPECT_TRUE(LeakedSpots(maze).empty());
}

// ---- gift shop -----------------------------------------------------------------------------------

class GiftShopTest : public StationContractWorld
{
protected:
    static GiftShopBehaviour* Visit(Customer* customer)
    {
        return customer->GetComponent<GiftShopBehaviour>();
    }
};

TEST_F(GiftShopTest, ACustomerBrowsesForItsBrowsingTimeThenPaysAtTheCheckoutAndIsBookedOnce)
{
    auto* shop = dynamic_cast<GiftShop*>(PlaceStation("Assets/Stations/GiftShop.prefab"));
    ASSERT_NE(shop, nullptr);
    // The split gives 8 x 0.75 = 6 s of browsing and leaves 8 - 6 = 2 s for the checkout. The two
    // timings measured below are held against these figures.
    ASSERT_FLOAT_EQ(shop->GetTotalBrowsingTime(), 6.0f) << "8 s of service split at 0.75";
    ASSERT_FLOAT_EQ(shop->GetLineTimer(), 2.0f);
    Customer* customer = SendCustomer();
    ASSERT_TRUE(RunUntil(
        [&] { return Visit(customer)->IsInControl() && Visit(customer)->GetBrowsingTimer() > 0.0f; }, 40.0f));
    // The clock is read on the first polled frame that shows a running browsing timer, which can
    // be slightly after it started. The 5.9 s bound below leaves room for that.
    const float browsing = Engine::Time::GetTime();
    EXPECT_NE(Visit(customer)->GetCurrentWaypoint(), nullptr);
    EXPECT_TRUE(Visit(customer)->GetCurrentWaypoint()->IsOccupied());

    ASSERT_TRUE(RunUntil(
        [&] { return Visit(customer)->GetState() == GiftShopBehaviour::EGiftShopState::InLine; }, 20.0f));
    EXPECT_GE(Engine::Time::GetTime() - browsing, 5.9f) << "browsing lasts its time, walks included";
    EXPECT_EQ(Bookings("GiftShop"), 0);
    const float paying = Engine::Time::GetTime();
    ASSERT_TRUE(RunUntilHandedBack({customer}, shop, 5.0f));
    EXPECT_NEAR(Engine::Time::GetTime() - paying, 2.0f, 0.1f);
    EXPECT_EQ(Bookings("GiftShop"), 1);
    EXPECT_TRUE(LeakedSpots(shop).empty());
}

TEST_F(GiftShopTest, WithEverySpotTakenACustomerGoesStraightToTheCheckout)
{
    auto* shop = dynamic_cast<GiftShop*>(PlaceStation("Assets/Stations/GiftShop.prefab"));
    ASSERT_NE(shop, nullptr);
    // With each spot marked as occupied before the handover, the customer finds nowhere to browse.
    for (const auto& spot : shop->m_browsingWaypoints)
        spot.Get()->SetIsOccupied(true);
    Customer* customer = PrepareCustomer();
    ASSERT_TRUE(customer->HandOverToBehaviour("GiftShopBehaviour", shop,
                                              Station::StationBehaviourType::HeadToStation));
    // No frame is run between the handover and this check, so the choice of the checkout is made
    // inside the handover itself.
    EXPECT_EQ(Visit(customer)->GetState(), GiftShopBehaviour::EGiftShopState::MoveToLine);
    EXPECT_EQ(Visit(customer)->GetLine(), shop->GetLines()[0].Get());
}

// ---- petting zoo ---------------------------------------------------------------------------------

class PettingZooTest : public StationContractWorld
{
protected:
    static PettingZooBehaviour* Visit(Customer* customer)
    {
        return customer->GetComponent<PettingZooBehaviour>();
    }
};

TEST_F(PettingZooTest, ACustomerPaysOnEntryPetsAtTwoSpotsForHalfTheTimeEachAndShowsTheEmojiAtTheSecond)
{
    auto* zoo = dynamic_cast<PettingZoo*>(PlaceStation("Assets/Stations/PettingZoo.prefab"));
    ASSERT_NE(zoo, nullptr);
    auto* happy = Engine::Resources::Load<EmojiData>("StationTest/Emoji/Happy");
    ASSERT_NE(happy, nullptr);
    // The emoji has to be set before the customer is sent, because the display is later asked for
    // this very asset.
    zoo->m_happyEmoji = happy;

    Customer* customer = SendCustomer();
    ASSERT_TRUE(RunUntil([&] { return Visit(customer)->IsInControl(); }, 30.0f));
    PettingZooBehaviour* visit = Visit(customer);
    EXPECT_EQ(visit->GetRoute().size(), 2u);
    EXPECT_FLOAT_EQ(visit->GetWaypointTime(), 2.0f) << "4 s over two spots";
    EXPECT_EQ(Bookings("PettingZoo"), 1) << "paid on entry, before any petting";
    EXPECT_EQ(zoo->GetNumberOfCustomers(), 1);
    EXPECT_FALSE(customer->GetEmojiDisplay()->IsShowing(happy));

    // The poll stops at the first frame in AtWaypoint, and the customer is then at the second
    // entry of the route. That state therefore belongs to the last spot, not to the first.
    ASSERT_TRUE(RunUntil(
        [&] { return visit->GetState() == PettingZooBehaviour::EPettingZooState::AtWaypoint; }, 20.0f));
    EXPECT_EQ(visit->GetCurrentWaypoint(), visit->GetRoute()[1].Get());
    EXPECT_TRUE(customer->GetEmojiDisplay()->IsShowing(happy)) << "the emoji shows at the second spot";
    const float second = Engine::Time::GetTime();
    ASSERT_TRUE(RunUntilHandedBack({customer}, zoo, 5.0f));
    EXPECT_NEAR(Engine::Time::GetTime() - second, 2.0f, 0.1f);
    EXPECT_EQ(zoo->GetNumberOfCustomers(), 0);
    EXPECT_EQ(Bookings("PettingZoo"), 1);
}

TEST_F(PettingZooTest, ACustomersRouteIsItsOwnAndTheZooIsAtCapacityFromItsMaximumOnwards)
{
    auto* zoo = dynamic_cast<PettingZoo*>(PlaceStation("Assets/Stations/PettingZoo.prefab"));
    ASSERT_NE(zoo, nullptr);
    Customer* first = PrepareCustomer();
    ASSERT_TRUE(
        first->HandOverToBehaviour("PettingZooBehaviour", zoo, Station::StationBehaviourType::HeadOfLine));
    // The route is taken by value. A reference to the visit's own list would change along with it,
    // and the comparison in the loop could never fail.
    const std::vector<Engine::WeakRef<Waypoint>> route = Visit(first)->GetRoute();
    // One customer and five more make 6 in a zoo for 4. The handovers still succeed, so reaching
    // the maximum does not make a handover fail.
    for (int i = 0; i < 5; ++i)
    {
        Customer* next = PrepareCustomer();
        ASSERT_TRUE(
            next->HandOverToBehaviour("PettingZooBehaviour", zoo, Station::StationBehaviourType::HeadOfLine));
        EXPECT_EQ(Visit(first)->GetRoute(), route) << "a later customer leaves the first one's route alone";
    }
    ASSERT_EQ(zoo->GetMaxActive(), 4);
    EXPECT_EQ(zoo->GetNumberOfCustomers(), 6);
    EXPECT_TRUE(zoo->IsAtCapacity()) << "six inside a zoo for four is full";
    // 6 - 2 = 4 is exactly the maximum and still full; one fewer makes 3, and there is room again.
    // An equality test for capacity would pass at 4 but wrongly report room at 6.
    zoo->ChangeNumberOfCustomers(-2);
    EXPECT_TRUE(zoo->IsAtCapacity());
    zoo->ChangeNumberOfCustomers(-1);
    EXPECT_FALSE(zoo->IsAtCapacity());
}

TEST_F(PettingZooTest, AZooWithoutSpotsHandsTheCustomerBackUnbookedAndUncounted)
{
    auto* zoo = dynamic_cast<PettingZoo*>(PlaceStation("Assets/Stations/PettingZoo.prefab"));
    ASSERT_NE(zoo, nullptr);
    zoo->m_pettingWaypoints.clear();
    Customer* customer = PrepareCustomer();
    customer->HandOverToBehaviour("PettingZooBehaviour", zoo, Station::StationBehaviourType::HeadOfLine);
    // Checked before any frame runs: the visit gives up control during the handover and leaves the
    // count at 0.
    EXPECT_FALSE(Visit(customer)->IsInControl());
    EXPECT_EQ(zoo->GetNumberOfCustomers(), 0);
    // Two frames give a booking made late the chance to show up before the count is read.
    RunFrames(2);
    EXPECT_EQ(Bookings("PettingZoo"), 0);
}

TEST_F(PettingZooTest, TheMonsterZooRouteIsOneSpotAtEachMonsterInOrder)
{
    auto* zoo = dynamic_cast<MonsterPettingZoo*>(PlaceStation("Assets/Stations/MonsterPettingZoo.prefab"));
    ASSERT_NE(zoo, nullptr);
    // The route is asked for several times because the spot at a monster may differ from one call
    // to the next. Only the parent's name is compared, so any spot will do as long as index 0 lies
    // under Monster1, 1 under Monster2 and 2 under Monster3.
    for (int draw = 0; draw < 4; ++draw)
    {
        const std::vector<Waypoint*> route = zoo->GetPettingWaypoints();
        ASSERT_EQ(route.size(), 3u);
        for (int m = 0; m < 3; ++m)
            EXPECT_EQ(route[static_cast<std::size_t>(m)]->GetTransform()->GetParent()->GetName(),
                      "Monster" + std::to_string(m + 1));
    }
    Customer* customer = PrepareCustomer();
    ASSERT_TRUE(
        customer->HandOverToBehaviour("PettingZooBehaviour", zoo, Station::StationBehaviourType::HeadOfLine));
    // The time is shared out over the length of the route, 6 / 3 = 2 s, just as the plain zoo
    // shares 4 s over two spots.
    EXPECT_FLOAT_EQ(Visit(customer)->GetWaypointTime(), 2.0f) << "6 s over three monsters";
}
} // namespace
