// The VIP service station on the park harness over the drive-in map with a VIP service laid over it
// (VIPServiceMap/: the station with two resting places, a cart and one attendant). The tests book
// their own parked cars at the drive-in, their groups inside, and watch the attendant serve them.

#include "support/ParkSimWorld.h"

#include "core/Updater.h"
#include "managers/SimManager.h"
#include "simulation/Customer.h"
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

    // A pool car parked in the row it booked, its group (one customer of the pool) back inside.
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

} // namespace
