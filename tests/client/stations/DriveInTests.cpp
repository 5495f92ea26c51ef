// The drive-in on the park harness over the drive-in map (DriveInMap/): cars come down the road from
// the parking lot's clock, are checked for tickets, queue at the drive-in booth's window, buy their
// group's tickets there, park in a clean row of the drive-in, let their group visit the stands and
// take it back, watch the film once the tech tower's projectionist has prepared it, and drive home;
// the rows are dirty after each film and are cleaned row by row or by the cleaning service.

#include "support/ParkSimWorld.h"

#include "core/EventManager.h"
#include "core/GameEvents/StationEvents.h"
#include "core/Updater.h"
#include "simulation/Customer.h"
#include "simulation/CustomerPool.h"
#include "simulation/DriveInCustomer.h"
#include "simulation/SimManager.h"
#include "simulation/traffic/TrafficFlowCustomerVehicle.h"
#include "simulation/traffic/TrafficFlowManager.h"
#include "simulation/traffic/TrafficFlowParkingLot.h"
#include "simulation/traffic/TrafficFlowParkingRow.h"
#include "simulation/traffic/TrafficFlowParkingSpot.h"
#include "simulation/traffic/TrafficFlowPath.h"
#include "stations/DriveIn.h"
#include "stations/DriveInCleaner.h"
#include "stations/DriveInRow.h"
#include "stations/DriveInTicketBooth.h"
#include "stations/Line.h"
#include "stations/TechTowerEmployee.h"

#include "Engine/GameObject.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"
#include "Engine/World/TextMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
using State = DriveIn::TheaterState;

class DriveInTest : public ParkTest::ParkSimWorld
{
protected:
    Options GetOptions() const override
    {
        Options options = ParkSimWorld::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/stations/DriveInMap");
        options.m_Scene = "DriveInMap";
        return options;
    }

    void SetUp() override
    {
        ParkSimWorld::SetUp();
        if (HasFatalFailure())
            return;
        Script().Record({"CommandStationTransaction"});
        ASSERT_EQ(Sim()->GetDriveIns().size(), 1u);
        ASSERT_NE(Booth(), nullptr);
        ASSERT_TRUE(Theater()->IsUnlocked()) << "the drive-in is owned on the park map";
        ASSERT_EQ(Theater()->GetParkingRows().size(), 2u);
        ASSERT_EQ(Theater()->GetTotalCapacity(), 6);
    }

    // The booth's sales are customers served without customer events: one per passenger.
    int GetVehicleBookings() override
    {
        int served = 0;
        for (const auto& sale : BoothSales())
            served += std::stoi(sale.m_Args[4]);
        return served;
    }

    DriveIn* Theater() const { return Sim()->GetDriveIns().front(); }
    DriveInTicketBooth* Booth() const { return Sim()->GetDriveInTicketBooth(); }
    TrafficFlowParkingLot* Lot() const { return Sim()->GetTrafficFlowParkingLot(); }
    TrafficFlowManager* Network() const { return Lot()->GetTrafficFlowManager(); }
    DriveInRow* Row(int index) const
    {
        return Theater()->GetParkingRows()[static_cast<std::size_t>(index)].Get();
    }

    std::vector<ParkTest::ScriptCallRecorder::Call> BoothSales()
    {
        std::vector<ParkTest::ScriptCallRecorder::Call> sales;
        for (const auto& call : Script().Calls("CommandStationTransaction"))
            if (!call.m_Args.empty() && call.m_Args[0] == "\"DriveInTicketBooth\"")
                sales.push_back(call);
        return sales;
    }

    std::vector<TrafficFlowCustomerVehicle*> Cars(bool activeOnly) const
    {
        std::vector<TrafficFlowCustomerVehicle*> cars;
        for (TrafficFlowCustomerVehicle* car :
             Find("Cars")->GetComponentsInChildren<TrafficFlowCustomerVehicle>(true))
            if (!activeOnly || car->GetGameObject()->GetActiveSelf())
                cars.push_back(car);
        return cars;
    }

    // A car of the pool standing parked in its booked row, with a group that is back inside (a
    // customer of the pool that is not out).
    TrafficFlowCustomerVehicle* BookParkedCar()
    {
        TrafficFlowCustomerVehicle* car = Sim()->RequestVehicle();
        EXPECT_NE(car, nullptr);
        if (car == nullptr)
            return nullptr;
        TrafficFlowParkingRow* row = Theater()->PurchaseTicket(car);
        EXPECT_NE(row, nullptr);
        if (row == nullptr)
            return car;
        Updater::Instance()->RegisterForUpdate(car);
        car->SpawnParkedVehicle(Network(), row);
        EXPECT_TRUE(car->IsParked());
        for (Customer* customer : Customers(false))
            if (!customer->GetGameObject()->GetActiveSelf())
            {
                car->SetCustomersInVehicle({customer});
                break;
            }
        return car;
    }

    bool RunUntilState(State state, float maxSeconds)
    {
        if (RunParkUntil([&] { return Theater()->GetTheaterState() == state; }, maxSeconds))
            return true;
        ADD_FAILURE() << "the drive-in is in state " << static_cast<int>(Theater()->GetTheaterState())
                      << ", not " << static_cast<int>(state) << ", after " << maxSeconds << " s (film left "
                      << Theater()->GetTimeRemaining() << " s)";
        return false;
    }

    // No cars from the lot's clock (and none of those already on the road): the test books its own.
    void StopArrivals()
    {
        Lot()->SetCanSpawnCustomerVehicles(false);
        for (TrafficFlowCustomerVehicle* car : Cars(true))
            car->DespawnVehicle();
        // The cars leave the Updater at the next frame; one taken again before would stay still.
        RunFrames(1);
    }
    // The staff room's cleaner stays home: the test cleans the rows itself.
    void StopCleaner() { Cleaner()->SetEnabled(false); }
    DriveInCleaner* Cleaner() const { return Find("StaffRoom/Cleaner")->GetComponent<DriveInCleaner>(); }
};

class DriveInShowingTest : public DriveInTest, public ::testing::WithParamInterface<bool>
{
};

// Cars buy one booking per car for their whole group, park in clean rows, watch once everyone is back
// in the car and drive home; the rows are cleaned (by the staff room's cleaner, or by the cleaning
// service while it is active), so the next showing sells again.
TEST_P(DriveInShowingTest, CarsBuyParkWatchAndLeaveAndTheCleanedRowsSellTheNextShowing)
{
    const bool autoClean = GetParam();
    Sim()->SetAutoCleanActive(autoClean);
    bool cleanerWorked = false;
    std::vector<State> states{Theater()->GetTheaterState()};
    std::map<const TrafficFlowCustomerVehicle*, bool> held;
    int tickets = 0;
    std::vector<std::string> problems;
    std::set<const TrafficFlowCustomerVehicle*> parked;
    int films = 0;
    const auto watch = [&]
    {
        DriveIn* driveIn = Theater();
        if (driveIn->GetTheaterState() != states.back())
        {
            states.push_back(driveIn->GetTheaterState());
            if (states.back() == State::WaitingToBeCleaned)
                ++films;
        }
        for (TrafficFlowCustomerVehicle* car : Cars(true))
        {
            const bool holds = driveIn->HoldsTicket(car);
            tickets += holds && !held[car] ? 1 : 0;
            held[car] = holds;
            if (car->IsParked() && car->GetParkingSpot() != nullptr && !parked.contains(car))
            {
                parked.insert(car);
                const auto& rows = driveIn->GetParkingRows();
                const auto row = std::find_if(
                    rows.begin(), rows.end(),
                    [&](const auto& entry) { return entry.Get()->GetParkingRow() == car->GetParkingRow(); });
                if (row == rows.end())
                    problems.push_back(car->GetName() + " parked outside the drive-in");
                else if (row->Get()->IsDirty())
                    problems.push_back(car->GetName() + " parked in a dirty row");
                if (!driveIn->HoldsTicket(car))
                    problems.push_back(car->GetName() + " parked without a ticket");
            }
            if (!car->IsParked())
                parked.erase(car);
        }
        cleanerWorked = cleanerWorked || Cleaner()->GetDriveInRow() != nullptr;
        return films >= 2;
    };
    ASSERT_TRUE(RunParkUntil(watch, 420.0f)) << "two films in seven minutes";
    EXPECT_TRUE(problems.empty()) << problems.front();

    const std::vector<State> cycle{State::WaitingForCars, State::SellingTickets, State::WaitingForPeople,
                                   State::WaitingForTech, State::MoviePlaying,   State::WaitingToBeCleaned};
    ASSERT_GE(states.size(), cycle.size());
    EXPECT_TRUE(std::equal(cycle.begin(), cycle.end(), states.begin())) << "the first showing runs the cycle";
    const auto cleaned = std::find(states.begin(), states.end(), State::WaitingToBeCleaned) + 1;
    ASSERT_NE(cleaned, states.end());
    EXPECT_TRUE(*cleaned == State::SellingTickets || *cleaned == State::WaitingForCars);

    // One booking per ticket car, for as many tickets as its group (at most two people a car).
    const auto sales = BoothSales();
    ASSERT_FALSE(sales.empty());
    // A ticket is booked at the window a service time after it was handed out.
    EXPECT_LE(static_cast<int>(sales.size()), tickets);
    EXPECT_GE(static_cast<int>(sales.size()), tickets - 1);
    for (const auto& sale : sales)
    {
        EXPECT_EQ(sale.m_Args[1], "0");
        EXPECT_EQ(sale.m_Args[3], "0") << "not special customers";
        const int count = std::stoi(sale.m_Args[4]);
        EXPECT_GE(count, 1);
        EXPECT_LE(count, 2);
    }
    // Every customer of these maps goes straight to a stand and back to its car.
    for (const auto& [customer, history] : GetStateHistory())
    {
        EXPECT_NE(dynamic_cast<const DriveInCustomer*>(customer), nullptr);
        EXPECT_EQ(std::count(history.begin(), history.end(), Customer::CustomerState::WalkToEntrance), 0)
            << customer->GetName() << " walked to the building entrance";
    }
    EXPECT_FALSE(GetStateHistory().empty()) << "the groups got out";
    EXPECT_EQ(cleanerWorked, !autoClean) << "the cleaner stays home while the cleaning service cleans";
    EXPECT_FALSE(Logged("no route into its drive-in")) << "every car drove into its drive-in";
    EXPECT_FALSE(Logged("without car lines"));
}

INSTANTIATE_TEST_SUITE_P(Cleaning, DriveInShowingTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? std::string("ByTheCleaningService")
                                                : std::string("ByTheCleaner");
                         });

// A car at the window finds the drive-in offered but every free place of its clean rows still held
// (as by the finished film's cars queueing to leave after the cleaning service cleaned): the sale finds
// no row, books nothing and starts nothing, and the car waits at the window (the line behind it too)
// without taking a place; it parks in the first place that comes free.
TEST_F(DriveInTest, ACarAtTheWindowWaitsForAFreeCleanPlaceInsteadOfTakingOneFromNoRow)
{
    StopArrivals();
    StopCleaner();
    std::vector<TrafficFlowCustomerVehicle*> blockers;
    for (int row = 0; row < 2; ++row)
        for (int place = 0; place < 3; ++place)
        {
            TrafficFlowCustomerVehicle* car = Sim()->RequestVehicle();
            ASSERT_NE(car, nullptr);
            Updater::Instance()->RegisterForUpdate(car);
            car->SpawnParkedVehicle(Network(), Row(row)->GetParkingRow());
            ASSERT_TRUE(car->IsParked());
            blockers.push_back(car);
        }
    EXPECT_FALSE(Theater()->IsAtCapacity()) << "no ticket holders: the drive-in is offered";
    EXPECT_EQ(Theater()->PurchaseTicket(Sim()->RequestVehicle()), nullptr);
    EXPECT_EQ(Theater()->GetNumTicketHolders(), 0) << "a sale that found no row books nothing";
    EXPECT_EQ(Theater()->GetTheaterState(), State::WaitingForCars) << "and starts no sale";

    Network()->SpawnVehicle(0.0f);
    TrafficFlowCustomerVehicle* waiting = nullptr;
    ASSERT_TRUE(RunParkUntil(
        [&]
        {
            for (TrafficFlowCustomerVehicle* car : Cars(true))
                if (car->GetVehicleLine() != nullptr && car->IsStopped())
                    waiting = car;
            return waiting != nullptr;
        },
        40.0f))
        << "the car reaches the window";
    ASSERT_TRUE(RunPark(5.0f));
    EXPECT_EQ(waiting->GetParkingSpot(), nullptr);
    EXPECT_EQ(waiting->GetParkingRow(), nullptr);
    EXPECT_EQ(waiting->GetDriveIn(), nullptr);
    EXPECT_TRUE(BoothSales().empty());

    blockers[4]->LeaveParkingSpotAndExitMap();
    ASSERT_TRUE(RunParkUntil([&] { return waiting->IsParked(); }, 40.0f));
    EXPECT_EQ(waiting->GetParkingRow(), Row(1)->GetParkingRow());
    EXPECT_TRUE(Theater()->HoldsTicket(waiting));
    EXPECT_EQ(BoothSales().size(), 1u);
    EXPECT_EQ(Theater()->GetTheaterState(), State::SellingTickets);
}

// Selling runs for the sale time from the first ticket (the clock waiting for cars before does not
// count), whatever the sales in between: the sale that takes the last place does not end it.
TEST_F(DriveInTest, SellingEndsTheSaleTimeAfterTheFirstTicketAndTheLastPlaceSoldDoesNotEndIt)
{
    StopArrivals();
    StopCleaner();
    ASSERT_TRUE(RunPark(15.0f));
    ASSERT_EQ(Theater()->GetTheaterState(), State::WaitingForCars);
    BookParkedCar();
    ASSERT_EQ(Theater()->GetTheaterState(), State::SellingTickets);
    const float firstSale = Engine::Time::GetTime();
    for (int place = 1; place < Theater()->GetTotalCapacity(); ++place)
    {
        BookParkedCar();
        EXPECT_EQ(Theater()->GetTheaterState(), State::SellingTickets)
            << "after the sale of place " << place + 1;
    }
    EXPECT_EQ(Theater()->GetAvailableCapacity(), 0);
    EXPECT_TRUE(Theater()->IsAtCapacity()) << "a full drive-in is not offered again";
    ASSERT_TRUE(RunParkUntil([&] { return Theater()->GetTheaterState() != State::SellingTickets; }, 20.0f));
    EXPECT_NEAR(Engine::Time::GetTime() - firstSale, 10.0f, 0.05f) << "TicketSaleTime is 10 s";
}

// A ticket car waits parked for its group: while one passenger is still out at the stands, the
// drive-in waits for its people, though the other passenger is back in; the film is prepared once the
// last one is back.
TEST_F(DriveInTest, APassengerStillOutHoldsTheShowingUntilItIsBackInTheCar)
{
    StopArrivals();
    StopCleaner();
    StateBound = 300.0f;
    auto* out = dynamic_cast<DriveInCustomer*>(SpawnCustomer());
    ASSERT_NE(out, nullptr);
    TrafficFlowCustomerVehicle* car = BookParkedCar();
    ASSERT_NE(car, nullptr);
    ASSERT_EQ(car->GetCustomersInVehicle().size(), 1u);
    Person* inside = car->GetCustomersInVehicle().front().Get();
    ASSERT_NE(inside, out);
    out->Init(CustomerType::Normal, car, nullptr);
    car->SetCustomersInVehicle({inside, out});
    ASSERT_TRUE(out->IsAtDriveIn());

    ASSERT_TRUE(RunUntilState(State::WaitingForPeople, 15.0f));
    const float saleOver = Engine::Time::GetTime();
    ASSERT_TRUE(RunParkUntil(
        [&]
        {
            if (!out->GetGameObject()->GetActiveSelf())
                return true;
            EXPECT_EQ(Theater()->GetTheaterState(), State::WaitingForPeople) << "the film started without it";
            return HasFailure();
        },
        300.0f))
        << "the passenger never got back to its car";
    ASSERT_FALSE(HasFailure());
    EXPECT_GT(Engine::Time::GetTime() - saleOver, 5.0f) << "the passenger was out a while after the sale";
    ASSERT_TRUE(RunUntilState(State::WaitingForTech, 0.1f)) << "everyone is back: the film is prepared";
}

// The cleaner cleans a row's positions from the end nearer to it: from the staff room the first row
// from its first position; from there, at the first row's last position, the other row from its last.
TEST_F(DriveInTest, TheCleanerStartsEachRowFromItsNearerEnd)
{
    StopArrivals();
    BookParkedCar();
    ASSERT_TRUE(RunUntilState(State::WaitingToBeCleaned, 60.0f));
    // Each position cleaned: its row and its index among the row's cleaning positions.
    std::vector<std::pair<const DriveInRow*, int>> cleaned;
    ASSERT_TRUE(RunParkUntil(
        [&]
        {
            const DriveInRow* row = Cleaner()->GetDriveInRow();
            if (Cleaner()->GetState() == DriveInCleaner::ECleanerState::CleanSeat && row != nullptr)
            {
                const Engine::Vector3 at = Cleaner()->GetTransform()->GetPosition();
                const auto& positions = row->GetCleaningPositions();
                int nearest = 0;
                for (int i = 1; i < static_cast<int>(positions.size()); ++i)
                    if ((positions[static_cast<std::size_t>(i)].Get()->GetLinePosition(0) - at)
                            .SqrMagnitude() <
                        (positions[static_cast<std::size_t>(nearest)].Get()->GetLinePosition(0) - at)
                            .SqrMagnitude())
                        nearest = i;
                if (cleaned.empty() || cleaned.back() != std::pair<const DriveInRow*, int>{row, nearest})
                    cleaned.emplace_back(row, nearest);
            }
            return !Theater()->IsWaitingToBeCleaned();
        },
        60.0f))
        << "the cleaner cleaned both rows";
    ASSERT_EQ(cleaned.size(), 4u);
    const DriveInRow* first = cleaned[0].first;
    const DriveInRow* second = first == Row(0) ? Row(1) : Row(0);
    const std::vector<std::pair<const DriveInRow*, int>> expected{
        {first, 0}, {first, 1}, {second, 1}, {second, 0}};
    EXPECT_EQ(cleaned, expected);
}

// The cleaning service's clean cleans the rows as well, so sales find rows again.
TEST_F(DriveInTest, TheCleaningServiceCleansTheRowsSoSalesFindARow)
{
    StopArrivals();
    Sim()->SetAutoCleanActive(true);
    BookParkedCar();
    ASSERT_TRUE(RunUntilState(State::WaitingToBeCleaned, 60.0f));
    ASSERT_TRUE(RunUntilState(State::WaitingForCars, 4.0f)) << "AutoCleanDelay is 3 s";
    EXPECT_FALSE(Row(0)->IsDirty());
    EXPECT_FALSE(Row(1)->IsDirty());
    EXPECT_NE(Theater()->PurchaseTicket(Sim()->RequestVehicle()), nullptr);
    EXPECT_EQ(Theater()->GetTheaterState(), State::SellingTickets);
}

// The lights of the finished film's cars go on one after another; a car booked meanwhile in a row
// cleaned early keeps its ticket.
TEST_F(DriveInTest, TheLightsRoutineKeepsCarsBookedInARowCleanedEarly)
{
    StopArrivals();
    StopCleaner();
    std::vector<TrafficFlowCustomerVehicle*> watched{BookParkedCar(), BookParkedCar(), BookParkedCar()};
    ASSERT_TRUE(RunUntilState(State::WaitingToBeCleaned, 60.0f));
    EXPECT_EQ(Theater()->GetNumTicketHolders(), 0) << "the finished film's cars hold no ticket any more";
    Theater()->MarkRowAsCleaned(Row(0));
    Theater()->MarkRowAsCleaned(Row(1));
    ASSERT_EQ(Theater()->GetTheaterState(), State::WaitingForCars) << "every row was cleaned early";
    TrafficFlowCustomerVehicle* next = Sim()->RequestVehicle();
    ASSERT_NE(Theater()->PurchaseTicket(next), nullptr);
    ASSERT_TRUE(RunPark(2.0f));
    EXPECT_EQ(Theater()->GetNumLeavingVehicles(), 0);
    EXPECT_TRUE(Theater()->HoldsTicket(next));
    EXPECT_EQ(Theater()->GetNumTicketHolders(), 1);
    for (TrafficFlowCustomerVehicle* car : watched)
    {
        if (!car->GetGameObject()->GetActiveSelf())
            continue;
        EXPECT_TRUE(car->AreLightsOn()) << car->GetName() << " drives home with its lights on (night map)";
    }
}

// A drive-in customer standing still with nothing to do despawns once it has stood for more than
// 120 s; one in a line never counts.
TEST_F(DriveInTest, AnIdleCustomerStandingStillDespawnsAfterTwoMinutes)
{
    StopArrivals();
    StopCleaner();
    StateBound = 300.0f;
    auto* idle = dynamic_cast<DriveInCustomer*>(SpawnCustomer());
    ASSERT_NE(idle, nullptr) << "the drive-in map's customers are drive-in customers";
    ASSERT_TRUE(RunPark(119.0f));
    EXPECT_TRUE(idle->GetGameObject()->GetActiveSelf());
    EXPECT_GT(idle->GetStuckTimer(), 118.0f);
    ASSERT_TRUE(RunPark(1.5f));
    EXPECT_FALSE(idle->GetGameObject()->GetActiveSelf()) << "back in the pool";
    EXPECT_TRUE(Logged("stood still")) << "the despawn is reported";
}

// Rows are cleaned one by one; a cleaned row sells at once while the others stay dirty, and the
// last one ends the dirty phase. A dirty row with a car on it is not offered.
TEST_F(DriveInTest, RowsCleanedOneByOneSellAtOnceAndTheLastEndsTheDirtyPhase)
{
    StopArrivals();
    StopCleaner();
    BookParkedCar();
    ASSERT_TRUE(RunUntilState(State::WaitingToBeCleaned, 60.0f));
    EXPECT_EQ(Theater()->GetTimeRemaining(), 0.0f);
    ASSERT_TRUE(RunParkUntil([&] { return Theater()->GetDirtyRow() != nullptr; }, 30.0f));
    DriveInRow* first = Theater()->GetDirtyRow();
    Theater()->MarkRowAsCleaned(first);
    EXPECT_FALSE(first->IsDirty());
    EXPECT_TRUE(Theater()->IsWaitingToBeCleaned());
    EXPECT_FALSE(Theater()->IsAtCapacity()) << "three clean places";
    TrafficFlowCustomerVehicle* car = Sim()->RequestVehicle();
    EXPECT_EQ(Theater()->PurchaseTicket(car), first->GetParkingRow());
    EXPECT_TRUE(Theater()->IsWaitingToBeCleaned());

    // The car now holds a place in the cleaned row; the other row is offered once no car stands on it.
    ASSERT_TRUE(RunParkUntil([&] { return Theater()->GetDirtyRow() != nullptr; }, 30.0f));
    DriveInRow* last = Theater()->GetDirtyRow();
    EXPECT_NE(last, first);
    Theater()->MarkRowAsCleaned(last);
    EXPECT_EQ(Theater()->GetTheaterState(), State::SellingTickets);
    EXPECT_EQ(Theater()->GetDirtyTime(), 0.0f);
}

// The booth's sign and ticket-count event count the drive-in's free places (there is no theater on
// the map), and each sale lowers them.
TEST_F(DriveInTest, TheBoothsSignCountsDriveInPlacesNotTheaterSeats)
{
    StopArrivals();
    Bus().Record<GameEvents::UpdateTicketCount>();
    Booth()->UpdateTicketText();
    ASSERT_FALSE(Bus().Records<GameEvents::UpdateTicketCount>().empty());
    EXPECT_EQ(Bus().Records<GameEvents::UpdateTicketCount>().back().m_Count, 6);
    auto* sign = Find("DriveInTicketBooth/Sign")->GetComponent<Engine::World::TextMesh>();
    EXPECT_EQ(sign->GetText(), "6");
    BookParkedCar();
    Booth()->UpdateTicketText();
    EXPECT_EQ(sign->GetText(), "5");
    EXPECT_EQ(Booth()->GetShownTicketCount(), 5);
    // Free places plus every place: cars may queue for the next showing as well.
    EXPECT_TRUE(Booth()->TicketsAvailable());
}

// The projectionist re-times a preparation when service times change, and its listener goes with it.
TEST_F(DriveInTest, TheProjectionistsDurationListenerIsRemovedWithIt)
{
    StopArrivals();
    auto* projectionist = Find("TechTower/Projectionist")->GetComponent<TechTowerEmployee>();
    ASSERT_NE(projectionist, nullptr);
    const EventManager::EventListenerHandle handle = projectionist->GetDurationListener();
    ASSERT_TRUE(handle.IsSubscribed());
    BookParkedCar();
    ASSERT_TRUE(RunUntilState(State::WaitingForTech, 20.0f));
    RunFrames(2);
    EXPECT_EQ(projectionist->GetState(), TechTowerEmployee::TechTowerState::PrepMovie);
    projectionist->GetTechTower()->SetOverrideActionTime(0.5f);
    EventManager::Raise(GameEvents::StationActionDurationChanged());
    EXPECT_EQ(projectionist->GetPrepTime(), 0.5f);
    ASSERT_TRUE(RunUntilState(State::MoviePlaying, 1.0f));

    Engine::Destroy(projectionist->GetGameObject());
    RunFrames(1);
    EXPECT_FALSE(handle.IsSubscribed());
    EventManager::Raise(GameEvents::StationActionDurationChanged());
}
} // namespace

// One pool serves the parking lot and the drive-in: a customer of a car without drive-in tickets is a
// plain customer (the building entrance first), one of a car in a drive-in row goes straight to a
// stand; both are served and leave by their car.
TEST_F(DriveInTest, ACustomerIsADriveInCustomerOnlyWhileItsCarIsAtTheDriveIn)
{
    StopArrivals();
    StopCleaner();
    StateBound = 300.0f;
    struct Case
    {
        const char* m_Name;
        bool m_Booked;
    };
    for (const Case& c : {Case{"parking-lot car", false}, Case{"drive-in car", true}})
    {
        SCOPED_TRACE(c.m_Name);
        TrafficFlowCustomerVehicle* car = c.m_Booked ? BookParkedCar() : Sim()->RequestVehicle();
        ASSERT_NE(car, nullptr);
        auto* customer = dynamic_cast<DriveInCustomer*>(SpawnCustomer());
        ASSERT_NE(customer, nullptr);
        customer->Init(CustomerType::Normal, car, nullptr);
        EXPECT_EQ(customer->IsAtDriveIn(), c.m_Booked);
        EXPECT_EQ(customer->GetCurrentState(), c.m_Booked ? Customer::CustomerState::WalkToStation
                                                          : Customer::CustomerState::WalkToEntrance);
        std::vector<Customer::CustomerState> states;
        ASSERT_TRUE(RunParkUntil(
            [&]
            {
                if (states.empty() || states.back() != customer->GetCurrentState())
                    states.push_back(customer->GetCurrentState());
                return !customer->GetGameObject()->GetActiveSelf();
            },
            300.0f))
            << "the customer got home";
        const auto seen = [&](Customer::CustomerState state)
        { return std::find(states.begin(), states.end(), state) != states.end(); };
        EXPECT_TRUE(seen(Customer::CustomerState::DoAction)) << "it was served";
        EXPECT_EQ(seen(Customer::CustomerState::WalkToEntrance), !c.m_Booked);
        EXPECT_TRUE(seen(Customer::CustomerState::WalkToCar)) << "both leave by their car";
    }
}
