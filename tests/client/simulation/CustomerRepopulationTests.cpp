// Customers placed back into the park after a map load, on the station contract fixture with the movie
// map's booth and theater: in the ticket booth's line or on the way to it, at a station or on the way
// to it, seated in the theater, and what each placement leaves behind when it fails. The chance of
// being at a stop rather than on the way comes from the overlay (RepopulateAtStop/, RepopulateOnTheWay/).

#include "support/StationContract.h"

#include "simulation/Customer.h"
#include "simulation/SimManager.h"
#include "stations/Line.h"
#include "stations/StationBehaviour.h"
#include "stations/Theater.h"
#include "stations/TheaterBehaviour.h"
#include "stations/TicketBooth.h"
#include "stations/Waypoint.h"

#include "Engine/GameObject.h"
#include "Engine/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The polyline walk of a placement: the point a distance along a path.
class PathProbe : public Customer
{
public:
    using Customer::FindPointAlongPath;
};

TEST(FindPointAlongPathTest, WalksTheSegmentsInOrderAndStopsAtTheEnds)
{
    const std::vector<Engine::Vector3> path{{0, 0, 0}, {4, 0, 0}, {4, 0, 3}};
    struct Case
    {
        const char* m_Name;
        float m_Distance;
        Engine::Vector3 m_Expected;
    };
    const Case cases[] = {
        {"a negative distance gives the first point", -1.0f, {0, 0, 0}},
        {"inside the first segment", 2.5f, {2.5f, 0, 0}},
        {"exactly at a corner", 4.0f, {4, 0, 0}},
        {"inside the second segment", 5.5f, {4, 0, 1.5f}},
        {"past the end gives the last point", 20.0f, {4, 0, 3}},
    };
    for (const Case& c : cases)
    {
        const Engine::Vector3 at = PathProbe::FindPointAlongPath(path, c.m_Distance);
        EXPECT_NEAR(Engine::Vector3::Distance(at, c.m_Expected), 0.0f, 1e-4f) << c.m_Name;
    }
    EXPECT_EQ(PathProbe::FindPointAlongPath({{1, 2, 3}}, 5.0f), Engine::Vector3(1, 2, 3)) << "a single point";
    EXPECT_EQ(PathProbe::FindPointAlongPath({}, 5.0f), Engine::Vector3::Zero()) << "no path at all";
}

std::string OverlayFolder(const char* name)
{
    return std::string(MARQUEE_SOURCE_DIR) + "/tests/client/simulation/" + name;
}

class RepopulationWorld : public StationContract::StationContractWorld
{
protected:
    // The overlay with the two chances of being at the stop.
    virtual const char* ChanceOverlay() const { return "RepopulateAtStop"; }

    Options GetOptions() const override
    {
        Options options = StationContract::StationContractWorld::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/stations/MovieMap");
        options.m_Overlays.push_back(OverlayFolder(ChanceOverlay()));
        return options;
    }

    void SetUp() override
    {
        StationContract::StationContractWorld::SetUp();
        if (HasFatalFailure())
            return;
        // The booth first (every itinerary starts there), then the shop; the theater is reached with a
        // ticket only.
        m_Booth = dynamic_cast<TicketBooth*>(PlaceStation("Assets/Stations/TicketBooth.prefab", {0, 0, 0}));
        m_Shop = PlaceStation("Assets/Stations/GiftShop.prefab", {14, 0, 6});
        m_Theater = dynamic_cast<Theater*>(PlaceStation("Assets/Stations/Theater.prefab", {-16, 0, 12}));
        ASSERT_NE(m_Booth, nullptr);
        ASSERT_NE(m_Shop, nullptr);
        ASSERT_NE(m_Theater, nullptr);
        SimManager* sim = SimManager::Instance();
        sim->RemoveCustomEventMapPrefabData(m_Theater->GetGameObject(), ECustomEventPrefabType::Station);
        sim->m_Theaters.emplace_back(m_Theater);
        // Where customers on their way to a station are placed.
        Engine::GameObject* point = Engine::GameObject::Create("RepopulateStationsPoint");
        point->GetTransform()->SetPosition(m_StationsPoint);
        auto* waypoint = point->AddComponent<Waypoint>();
        waypoint->m_Radius = 1.0f;
        sim->m_RepopulateStationsPoint = waypoint;
    }

    // A customer from the pool prepared the way the repopulation prepares one.
    Customer* Prepare()
    {
        Customer* customer = PrepareCustomer();
        if (customer != nullptr)
            customer->InitRepopulate(CustomerType::Normal, nullptr, nullptr, false);
        return customer;
    }

    // One placement, with the flag set around it as the repopulation sets it.
    template <class Placement> static bool Place(Customer* customer, Placement placement)
    {
        customer->IsRepopulating = true;
        const bool placed = (customer->*placement)();
        customer->IsRepopulating = false;
        return placed;
    }

    static float DistanceTo(const Customer* customer, Engine::Vector3 point)
    {
        Engine::Vector3 at = customer->GetTransform()->GetPosition();
        at.y = point.y;
        return Engine::Vector3::Distance(at, point);
    }

    Line* BoothLine() const { return m_Booth->GetLines().front().Get(); }
    static bool Active(const Customer* customer) { return customer->GetGameObject()->GetActiveInHierarchy(); }

    TicketBooth* m_Booth = nullptr;
    Station* m_Shop = nullptr;
    Theater* m_Theater = nullptr;
    Engine::Vector3 m_StationsPoint{6, 0, -4};
};

struct ChanceCase
{
    const char* m_Name;
    const char* m_Overlay;
    bool m_AtStop;
};

class PlacementTest : public RepopulationWorld, public ::testing::WithParamInterface<ChanceCase>
{
protected:
    const char* ChanceOverlay() const override { return GetParam().m_Overlay; }
};

// With "ticketsAtVsHeading" 1 the customers stand in the booth's line, the head already partly
// served; with 0 they walk from a building entrance to the booth and queue on arrival. Either way the
// placement books nothing and the service that follows is booked once.
TEST_P(PlacementTest, TheBoothPlacementQueuesOrWalksToTheBooth)
{
    Customer* first = Prepare();
    Customer* second = Prepare();
    ASSERT_TRUE(Place(first, &Customer::RepopulateTicketBooth));
    ASSERT_TRUE(Place(second, &Customer::RepopulateTicketBooth));
    EXPECT_EQ(Bookings("TicketBooth"), 0);
    for (Customer* customer : {first, second})
        EXPECT_EQ(customer->GetCurrentStation(), m_Booth);

    if (GetParam().m_AtStop)
    {
        EXPECT_EQ(first->GetLine(), BoothLine());
        EXPECT_EQ(first->GetCurrentState(), Customer::CustomerState::DoAction) << "the head is being served";
        EXPECT_TRUE(first->IsActionTimerActive());
        const float remaining = first->GetRemainingActionTime();
        EXPECT_LE(remaining, m_Booth->GetActionTime());
        EXPECT_EQ(second->GetCurrentState(), Customer::CustomerState::WaitInLine);
        EXPECT_EQ(second->GetLine(), BoothLine());
        EXPECT_FALSE(BoothLine()->IsHeadOfLine(second));
        EXPECT_LT(DistanceTo(second, BoothLine()->GetLinePosition(1)), 1.0f) << "placed at its slot";
        // The head's sale comes after the remaining part of its service, not a whole one.
        float waited = 0.0f;
        ASSERT_TRUE(RunUntil(
            [&]
            {
                waited += GetWorldOptions().m_Step;
                return Bookings("TicketBooth") >= 1;
            },
            m_Booth->GetActionTime() + 2.0f));
        EXPECT_NEAR(waited, remaining, 0.2f);
        EXPECT_TRUE(m_Theater->HoldsTicket(first));
    }
    else
    {
        for (Customer* customer : {first, second})
        {
            EXPECT_EQ(customer->GetCurrentState(), Customer::CustomerState::WalkToStation);
            EXPECT_EQ(customer->GetLine(), nullptr);
        }
        EXPECT_EQ(BoothLine()->GetNumOfPeopleInLineAndMovingToLine(), 0);
        ASSERT_TRUE(
            RunUntil([&] { return first->GetLine() != nullptr && second->GetLine() != nullptr; }, 30.0f))
            << "both reach the booth and queue";
    }
    ASSERT_TRUE(RunUntil([&] { return Bookings("TicketBooth") >= 2; }, 3 * m_Booth->GetActionTime() + 30.0f));
    EXPECT_EQ(Bookings("TicketBooth"), 2) << "each sale is booked once";
}

// A customer placed at a station already holds its ticket (not booked again) and has the stations
// before it in its shuffled list behind it; at the stop the station's arrival behaviour has it, on the
// way it walks from the repopulate-stations point and is handed over on arrival.
TEST_P(PlacementTest, TheStationPlacementHoldsATicketAndReachesTheStation)
{
    Customer* customer = Prepare();
    ASSERT_TRUE(Place(customer, &Customer::RepopulateStation));
    EXPECT_TRUE(m_Theater->HoldsTicket(customer));
    EXPECT_EQ(customer->GetTheater(), m_Theater);
    EXPECT_EQ(Bookings("TicketBooth"), 0) << "the ticket was paid before the save";
    EXPECT_EQ(customer->GetCurrentStation(), m_Shop);
    EXPECT_TRUE(customer->GetRemainingStations().empty()) << "the shop is its only station after the booth";

    StationBehaviour* shopping = BehaviourOf(customer, m_Shop);
    ASSERT_NE(shopping, nullptr);
    if (GetParam().m_AtStop)
    {
        EXPECT_EQ(customer->GetActiveStationBehaviour(), shopping);
        EXPECT_TRUE(shopping->IsInControl());
    }
    else
    {
        EXPECT_EQ(customer->GetCurrentState(), Customer::CustomerState::WalkToStation);
        EXPECT_EQ(customer->GetActiveStationBehaviour(), nullptr);
        EXPECT_LT(DistanceTo(customer, m_StationsPoint), 1.5f) << "placed at the repopulate-stations point";
        ASSERT_TRUE(RunUntil([&] { return customer->GetActiveStationBehaviour() == shopping; }, 30.0f));
    }
}

INSTANTIATE_TEST_SUITE_P(Chances, PlacementTest,
                         ::testing::Values(ChanceCase{"AtTheStop", "RepopulateAtStop", true},
                                           ChanceCase{"OnTheWay", "RepopulateOnTheWay", false}),
                         [](const ::testing::TestParamInfo<ChanceCase>& chance)
                         { return std::string(chance.param.m_Name); });

class RepopulationTest : public RepopulationWorld
{
};

// With every seat sold the station placement gives up before touching the customer, so that the
// repopulation can try another stage with it.
TEST_F(RepopulationTest, AStationPlacementWithoutAFreeTheaterLeavesTheCustomerWhereItWas)
{
    while (m_Theater->GetCapacity() > 0)
        m_Theater->PurchaseTicket(PrepareCustomer());
    Customer* customer = Prepare();
    const Engine::Vector3 before = customer->GetTransform()->GetPosition();
    EXPECT_FALSE(Place(customer, &Customer::RepopulateStation));
    EXPECT_TRUE(Active(customer));
    EXPECT_EQ(customer->GetTransform()->GetPosition(), before);
    EXPECT_EQ(customer->GetCurrentState(), Customer::CustomerState::WalkToEntrance);
    EXPECT_EQ(customer->GetLine(), nullptr);
    EXPECT_FALSE(Place(customer, &Customer::RepopulateTheaters));
    EXPECT_TRUE(Active(customer));
    // Entering always places it.
    EXPECT_TRUE(Place(customer, &Customer::RepopulateEntering));
    EXPECT_EQ(customer->GetCurrentState(), Customer::CustomerState::WalkToEntrance);
}

// A theater placement seats the ticket holder at once; the film resumes and the viewer walks out at
// its end, like any viewer.
TEST_F(RepopulationTest, ATheaterPlacementSeatsTheTicketHolderWhoLeavesAfterTheFilm)
{
    Customer* customer = Prepare();
    ASSERT_TRUE(Place(customer, &Customer::RepopulateTheaters));
    auto* watching = dynamic_cast<TheaterBehaviour*>(customer->GetActiveStationBehaviour());
    ASSERT_NE(watching, nullptr);
    EXPECT_TRUE(watching->IsInControl());
    EXPECT_TRUE(customer->GetIsSitting());
    EXPECT_EQ(watching->GetTheaterBehaviourState(), TheaterBehaviour::ETheaterState::WaitForFilmToComplete);
    EXPECT_TRUE(m_Theater->HoldsTicket(customer));
    EXPECT_EQ(Bookings("TicketBooth"), 0);
    EXPECT_TRUE(customer->GetRemainingStations().empty()) << "its itinerary counts as done";

    m_Theater->Repopulate();
    EXPECT_EQ(m_Theater->GetTheaterState(), Theater::TheaterState::MoviePlaying);
    ASSERT_TRUE(RunUntil(
        [&] { return customer->GetActiveStationBehaviour() == nullptr || !Active(customer); }, 200.0f))
        << "the film ends and the viewer gets its own control back";
    EXPECT_FALSE(m_Theater->HoldsTicket(customer));
}

// A ticket that is never used comes back to the theater: when its holder leaves the park without
// watching (here it despawns at once, the map having neither an exit nor a parking lot), and when a
// holder is sold a second ticket (it keeps one).
TEST_F(RepopulationTest, AnUnusedTicketGoesBackToItsTheater)
{
    const int seats = m_Theater->GetCapacity();
    Customer* customer = Prepare();
    customer->IsRepopulating = true;
    ASSERT_GT(m_Booth->OnActionTimerComplete(customer, false), 0.0);
    ASSERT_GT(m_Booth->OnActionTimerComplete(customer, false), 0.0);
    customer->IsRepopulating = false;
    EXPECT_EQ(m_Theater->GetCapacity(), seats - 1) << "a customer holds one ticket";

    EXPECT_FALSE(Place(customer, &Customer::RepopulateLeaving));
    EXPECT_FALSE(Active(customer));
    EXPECT_EQ(m_Theater->GetCapacity(), seats) << "the seat of a holder that left is free again";
    EXPECT_FALSE(m_Theater->HoldsTicket(customer));
}
} // namespace
