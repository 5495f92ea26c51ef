// The bundled prefabs of the drive-thru, the concession stand and the VIP service station, placed by
// the station contract fixture (with the drive-thru contract tuning laid over its map): each is wired
// within itself, and the concession stand serves walking customers with its employee fetching.

#include "support/StationContract.h"

#include "simulation/Customer.h"
#include "simulation/traffic/TrafficFlowPath.h"
#include "stations/ConcessionEmployee.h"
#include "stations/DriveThru.h"
#include "stations/DriveThruEmployee.h"
#include "stations/DriveThruWindow.h"
#include "stations/Line.h"

#include "Engine/GameObject.h"
#include "Engine/Transform.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
class DriveThruPrefabTest : public StationContract::StationContractWorld
{
protected:
    Options GetOptions() const override
    {
        Options options = StationContractWorld::GetOptions();
        options.m_Overlays.push_back(DRIVE_THRU_CONTRACT_MAP_DIR);
        return options;
    }
};

TEST_F(DriveThruPrefabTest, TheConcessionStandServesEachCustomerOnceWhileItsEmployeeFetches)
{
    Station* stand = PlaceStation("Assets/Stations/ConcessionStand.prefab");
    ASSERT_NE(stand, nullptr);
    auto* employee = stand->GetGameObject()->GetComponentInChildren<ConcessionEmployee>();
    ASSERT_NE(employee, nullptr);
    ASSERT_NE(employee->GetLine(), nullptr);
    EXPECT_EQ(employee->GetWaypointsInRange().size(), 2u);

    const std::vector<Customer*> customers = {SendCustomer(), SendCustomer()};
    std::set<ConcessionEmployee::EmployeeState> seen;
    std::set<const Customer*> taken;
    ASSERT_TRUE(RunUntil(
        [&]
        {
            seen.insert(employee->GetState());
            if (Customer* customer = employee->GetCustomer())
                taken.insert(customer);
            return Bookings("ConcessionStand") == 2 &&
                   employee->GetState() == ConcessionEmployee::EmployeeState::WaitAtCash;
        },
        60.0f));
    ASSERT_TRUE(RunUntil([&] { return employee->GetLine()->GetNumOfPeopleInLineAndMovingToLine() == 0; }, 10.0f));
    EXPECT_EQ(Bookings("ConcessionStand"), 2) << "one booking per customer, none by the employee";
    EXPECT_EQ(taken, (std::set<const Customer*>{customers[0], customers[1]}));
    EXPECT_TRUE(seen.count(ConcessionEmployee::EmployeeState::WaitAtWayPoint)) << "it fetched";
    EXPECT_TRUE(LeakedSpots(stand).empty());
}

TEST_F(DriveThruPrefabTest, TheDriveThruPrefabHasTwoStaffedWindowsOnItsOwnLanes)
{
    auto* driveThru = dynamic_cast<DriveThru*>(PlaceStation("Assets/Stations/DriveThru.prefab"));
    ASSERT_NE(driveThru, nullptr);
    ASSERT_EQ(driveThru->GetNumDriveThruWindows(), 2);
    ASSERT_EQ(driveThru->m_OrderPathes.size(), 1u);
    TrafficFlowPath* order = driveThru->m_OrderPathes.front().Get();
    ASSERT_NE(order, nullptr);
    EXPECT_TRUE(driveThru->GetTransform()->IsChildOf(order->GetTransform()) ||
                order->GetTransform()->IsChildOf(driveThru->GetTransform()));
    for (int w = 0; w < 2; ++w)
    {
        DriveThruWindow* window = driveThru->GetWindow(w);
        auto* employee = window->GetGameObject()->GetComponentInChildren<DriveThruEmployee>();
        ASSERT_NE(employee, nullptr) << w;
        EXPECT_EQ(employee->GetWindow(), window) << w;
        ASSERT_EQ(window->GetPathToWindow().size(), 1u) << w;
        EXPECT_EQ(window->GetPathToWindow().front()->GetLinkedPath(), w == 0 ? nullptr : order) << w;
        EXPECT_FALSE(employee->GetWaypointsInRange().empty()) << w;
    }
    EXPECT_FALSE(driveThru->IsAtCapacity());
}

} // namespace
