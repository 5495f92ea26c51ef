// The VIP service station on the park harness over the drive-in map with a VIP service laid over it
// (VIPServiceMap/: the station with two resting places, a cart and one attendant). The tests book
// their own parked cars at the drive-in, their groups inside, and watch the attendant serve them.

#include "support/ParkSimWorld.h"

#include "core/EventManager.h"
#include "core/GameEvents/ManagerEvents.h"
#include "core/Updater.h"
#include "simulation/Customer.h"
#include "simulation/SimManager.h"
#include "simulation/traffic/TrafficFlowCustomerVehicle.h"
#include "simulation/traffic/TrafficFlowManager.h"
#include "simulation/traffic/TrafficFlowParkingLot.h"
#include "simulation/traffic/TrafficFlowParkingRow.h"
#include "stations/DriveIn.h"
#include "stations/Line.h"
#include "stations/VIPService.h"
#include "stations/VIPServiceEmployee.h"

#include "Engine/GameObject.h"
#include "Engine/Transform.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{
using VIPState = VIPServiceEmployee::VIPState;

class VIPServiceTest : public ParkTest::ParkSimWorld
{
protected:
    Options GetOptions() const override
    {
        Options options = ParkSimWorld::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/stations/DriveInMap");
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/stations/VIPServiceMap");
        options.m_Scene = "VIPServiceMap";
        return options;
    }

    void SetUp() override
    {
        ParkSimWorld::SetUp();
        if (HasFatalFailure())
            return;
        Script().Record({"CommandStationTransaction"});
        ASSERT_EQ(Sim()->GetDriveIns().size(), 1u);
        Engine::GameObject* station = Find("VIPService");
        ASSERT_NE(station, nullptr);
        m_Service = station->GetComponent<VIPService>();
        m_Attendant = station->GetComponentInChildren<VIPServiceEmployee>();
        ASSERT_NE(m_Service, nullptr);
        ASSERT_NE(m_Attendant, nullptr);
        Lot()->SetCanSpawnCustomerVehicles(false);
    }

    // Booth sales count their passengers; each VIP service is one customer served with no customer.
    int GetVehicleBookings() override
    {
        int served = 0;
        for (const auto& call : Script().Calls("CommandStationTransaction"))
        {
            if (call.m_Args.size() < 5)
                continue;
            if (call.m_Args[0] == "\"DriveInTicketBooth\"")
                served += std::stoi(call.m_Args[4]);
            else if (call.m_Args[0] == "\"VIPService\"")
                ++served;
        }
        return served;
    }

    int Services()
    {
        int count = 0;
        for (const auto& call : Script().Calls("CommandStationTransaction"))
            count += !call.m_Args.empty() && call.m_Args[0] == "\"VIPService\"" ? 1 : 0;
        return count;
    }

    DriveIn* Theater() const { return Sim()->GetDriveIns().front(); }
    TrafficFlowParkingLot* Lot() const { return Sim()->GetTrafficFlowParkingLot(); }

    // A pool car (or the given one) parked in the row it booked, its group (one customer of the pool)
    // back inside.
    TrafficFlowCustomerVehicle* BookParkedCar(TrafficFlowCustomerVehicle* car = nullptr)
    {
        if (car == nullptr)
            car = Sim()->RequestVehicle();
        EXPECT_NE(car, nullptr);
        if (car == nullptr)
            return nullptr;
        TrafficFlowParkingRow* row = Theater()->PurchaseTicket(car);
        EXPECT_NE(row, nullptr);
        if (row == nullptr)
            return car;
        Updater::Instance()->RegisterForUpdate(car);
        car->SpawnParkedVehicle(Lot()->GetTrafficFlowManager(), row);
        for (Customer* customer : Customers(false))
            if (!customer->GetGameObject()->GetActiveSelf() && !InSomeCar(customer))
            {
                car->SetCustomersInVehicle({customer});
                break;
            }
        m_Cars.push_back(car);
        return car;
    }

    // The managers' "Duration" power on the station: its delta-time modifier.
    void SetServiceSpeedUp(float modifier)
    {
        RunScript("@qsdk.function\n"
                  "def GetStationStatsImpactedByManagers(power_data, station_id, index):\n"
                  "    return {\"Duration\": " +
                  std::to_string(modifier) + "} if station_id == \"VIPService\" else {}\n");
        EventManager::Raise(GameEvents::ManagersDataUpdated());
    }

    bool InSomeCar(const Customer* customer) const
    {
        for (const auto& entry : m_Cars)
            if (const TrafficFlowCustomerVehicle* car = entry.Get())
                for (const auto& member : car->GetCustomersInVehicle())
                    if (member.Get() == customer)
                        return true;
        return false;
    }

    VIPService* m_Service = nullptr;
    VIPServiceEmployee* m_Attendant = nullptr;
    std::vector<Engine::WeakRef<TrafficFlowCustomerVehicle>> m_Cars;
};

TEST_F(VIPServiceTest, TheAttendantRestsAtAPlaceOfTheStationWhileNoCarNeedsIt)
{
    ASSERT_TRUE(RunPark(10.0f));
    EXPECT_EQ(m_Attendant->GetState(), VIPState::WaitForVehicles);
    ASSERT_NE(m_Attendant->GetRestingLine(), nullptr);
    EXPECT_EQ(m_Attendant->GetRestingLine()->GetNumPeopleInLine(), 1);
    EXPECT_EQ(Services(), 0);
}

// Each car of the showing with its group inside is served once, one booking each, the nearest first;
// cars already served are not served again while the film runs.
TEST_F(VIPServiceTest, EachCarOfAShowingIsServedOnceWithOneBookingEach)
{
    TrafficFlowCustomerVehicle* first = BookParkedCar();
    TrafficFlowCustomerVehicle* second = BookParkedCar();
    ASSERT_NE(second, nullptr);
    std::vector<VIPState> states;
    std::vector<const TrafficFlowCustomerVehicle*> order;
    ASSERT_TRUE(RunParkUntil(
        [&]
        {
            if (states.empty() || states.back() != m_Attendant->GetState())
                states.push_back(m_Attendant->GetState());
            if (const TrafficFlowCustomerVehicle* car = m_Attendant->GetVehicle();
                car != nullptr && (order.empty() || order.back() != car))
                order.push_back(car);
            return Services() == 2 && m_Attendant->GetState() == VIPState::WaitForVehicles;
        },
        90.0f));
    ASSERT_EQ(order.size(), 2u);
    EXPECT_NE(order[0], order[1]);
    EXPECT_TRUE(m_Service->HasServed(Theater(), first));
    EXPECT_TRUE(m_Service->HasServed(Theater(), second));
    // The second car was found on the way home: no rest and no cart fetch in between.
    const std::vector<VIPState> expected = {VIPState::WaitForVehicles, VIPState::GetCart,     VIPState::MoveToVehicle,
                                            VIPState::ServeVehicle,    VIPState::Return,      VIPState::MoveToVehicle,
                                            VIPState::ServeVehicle,    VIPState::Return,      VIPState::WaitForVehicles};
    EXPECT_EQ(states, expected);
    ASSERT_TRUE(RunPark(15.0f));
    EXPECT_EQ(Services(), 2) << "no car is served twice in one showing";
}

TEST_F(VIPServiceTest, TheNearestUnservedCarIsChosenAndReserved)
{
    TrafficFlowCustomerVehicle* a = BookParkedCar();
    TrafficFlowCustomerVehicle* b = BookParkedCar();
    ASSERT_NE(b, nullptr);
    m_Attendant->GetGameObject()->SetActive(false);
    const Engine::Vector3 nearB = b->GetTransform()->GetPosition() + Engine::Vector3{0.5f, 0.0f, 0.0f};
    DriveIn* current = nullptr;
    TrafficFlowCustomerVehicle* chosen = nullptr;
    ASSERT_TRUE(m_Service->GetVehicleToServe(nearB, current, chosen));
    EXPECT_EQ(chosen, b);
    EXPECT_EQ(current, Theater());
    ASSERT_TRUE(m_Service->GetVehicleToServe(nearB, current, chosen));
    EXPECT_EQ(chosen, a) << "the nearer car is reserved already";
    EXPECT_FALSE(m_Service->GetVehicleToServe(nearB, current, chosen));
    EXPECT_EQ(chosen, nullptr);
    EXPECT_EQ(current, nullptr) << "nothing found: no drive-in is kept";
}

// When a drive-in's film is over its served cars are forgotten, so the same car back for the next
// showing is served again.
TEST_F(VIPServiceTest, TheServedCarsAreForgottenWhenTheFilmEnds)
{
    m_Attendant->GetGameObject()->SetActive(false);
    TrafficFlowCustomerVehicle* car = BookParkedCar();
    ASSERT_NE(car, nullptr);
    const Engine::Vector3 nearCar = car->GetTransform()->GetPosition() + Engine::Vector3{0.5f, 0.0f, 0.0f};
    DriveIn* current = nullptr;
    TrafficFlowCustomerVehicle* chosen = nullptr;
    ASSERT_TRUE(m_Service->GetVehicleToServe(nearCar, current, chosen));
    ASSERT_EQ(chosen, car);

    ASSERT_TRUE(RunParkUntil([&] { return Theater()->IsWaitingToBeCleaned(); }, 60.0f));
    current = Theater();
    EXPECT_FALSE(m_Service->GetVehicleToServe(nearCar, current, chosen)) << "the film's cars have left";
    EXPECT_FALSE(m_Service->HasServed(Theater(), car)) << "the finished showing's served list is empty";

    // The car is back in the pool; the clean drive-in sells to it again for the next showing.
    ASSERT_TRUE(RunParkUntil([&] { return !car->GetGameObject()->GetActiveSelf(); }, 60.0f));
    Theater()->MarkAsCleaned();
    ASSERT_EQ(BookParkedCar(car), car);
    ASSERT_TRUE(Theater()->HoldsTicket(car));
    ASSERT_TRUE(m_Service->GetVehicleToServe(nearCar, current, chosen));
    EXPECT_EQ(chosen, car) << "served again in the next showing";
}

struct ServiceTimeCase
{
    const char* m_Name;
    float m_Modifier;
    float m_PlaySeconds;
    friend void PrintTo(const ServiceTimeCase& c, std::ostream* os) { *os << c.m_Name; }
};

class VIPServiceTimeTest : public VIPServiceTest, public ::testing::WithParamInterface<ServiceTimeCase>
{
};

// The service at a car takes the station's action time divided by its delta-time modifier (a manager's
// speed-up): 10 s at modifier 2 is 5 s of play time.
TEST_P(VIPServiceTimeTest, TheServiceAtACarLastsTheActionTimeOverTheModifier)
{
    const ServiceTimeCase& c = GetParam();
    m_Service->SetOverrideActionTime(10.0f);
    if (c.m_Modifier != 1.0f)
        SetServiceSpeedUp(c.m_Modifier);
    ASSERT_FLOAT_EQ(m_Service->GetDeltaTimeModifier(), c.m_Modifier);
    ASSERT_FLOAT_EQ(m_Service->GetActionTime(), 10.0f);
    ASSERT_NE(BookParkedCar(), nullptr);
    ASSERT_TRUE(RunParkUntil([&] { return m_Attendant->GetState() == VIPState::ServeVehicle; }, 60.0f));
    const float start = GetParkTime();
    ASSERT_EQ(Services(), 0);
    ASSERT_TRUE(RunParkUntil([&] { return Services() == 1; }, 30.0f));
    EXPECT_NEAR(GetParkTime() - start, c.m_PlaySeconds, 0.05f) << c.m_Name;
}

INSTANTIATE_TEST_SUITE_P(Modifiers, VIPServiceTimeTest,
                         ::testing::Values(ServiceTimeCase{"plain", 1.0f, 10.0f},
                                           ServiceTimeCase{"modifier 2 halves it", 2.0f, 5.0f}),
                         [](const ::testing::TestParamInfo<ServiceTimeCase>& c)
                         { return std::string(c.param.m_Modifier == 1.0f ? "Plain" : "Halved"); });

} // namespace
