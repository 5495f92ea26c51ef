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
#include "stations/VIPService.h"
#include "stations/VIPServiceEmployee.h"

#include "Engine/GameObject.h"
#include "Engine/Transform.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
// Places bundled prefabs one at a time in the contract world and reads back the components that
// came with them. The concession case also runs the world with two customers until both are
// booked, the drive-thru case only reads references and lanes right after placement, and the VIP
// case lets the staff idle without cars before it looks at where they rest. GetOptions decides
// which tuning all three see, because the world is built from its result.
class DriveThruPrefabTest : public StationContract::StationContractWorld
{
protected:
    Options GetOptions() const override
    {
        // Starts from the fixture's own options, so its overlays stay in the list and this one
        // comes after them.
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

    // Both customers are sent before the world runs on, so there is already a second one to take
    // up when the first is done.
    const std::vector<Customer*> customers = {SendCustomer(), SendCustomer()};
    std::set<ConcessionEmployee::EmployeeState> seen;
    std::set<const Customer*> taken;
    // The predicate samples as well as decides: a state or a customer in service shows only while
    // it lasts, so both are collected on each check and compared after the run.
    ASSERT_TRUE(RunUntil(
        [&]
        {
            seen.insert(employee->GetState());
            if (Customer* customer = employee->GetCustomer())
                taken.insert(customer);
            // Two bookings alone would end the run in whatever state the employee is in by then;
            // asking for WaitAtCash too lets its last round finish.
            return Bookings("ConcessionStand") == 2 &&
                   employee->GetState() == ConcessionEmployee::EmployeeState::WaitAtCash;
        },
        60.0f));
    // People still walking to the line count here as well, so a spot still held after this wait
    // belongs to nobody and is a leak.
    ASSERT_TRUE(RunUntil([&] { return employee->GetLine()->GetNumOfPeopleInLineAndMovingToLine() == 0; }, 10.0f));
    EXPECT_EQ(Bookings("ConcessionStand"), 2) << "one booking per customer, none by the employee";
    // Equality of the sets shows both that neither customer was passed over and that nobody else
    // was taken up.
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
    // Either may be the parent of the other; both nestings show that the order lane belongs to
    // this drive-thru.
    EXPECT_TRUE(driveThru->GetTransform()->IsChildOf(order->GetTransform()) ||
                order->GetTransform()->IsChildOf(driveThru->GetTransform()));
    for (int w = 0; w < 2; ++w)
    {
        DriveThruWindow* window = driveThru->GetWindow(w);
        auto* employee = window->GetGameObject()->GetComponentInChildren<DriveThruEmployee>();
        ASSERT_NE(employee, nullptr) << w;
        EXPECT_EQ(employee->GetWindow(), window) << w;
        ASSERT_EQ(window->GetPathToWindow().size(), 1u) << w;
        EXPECT_EQ(window->GetPathToWindow().front()->GetLinkedPath(), nullptr) << w;
        EXPECT_FALSE(employee->GetWaypointsInRange().empty()) << w;
    }
    EXPECT_FALSE(driveThru->IsAtCapacity());
}

TEST_F(DriveThruPrefabTest, TheVIPServiceAttendantsRestAtAPlaceEachWhileNoCarNeedsThem)
{
    auto* service = dynamic_cast<VIPService*>(PlaceStation("Assets/Stations/VIPService.prefab", {20.0f, 0.0f, 0.0f}));
    ASSERT_NE(service, nullptr);
    const std::vector<VIPServiceEmployee*> staff =
        service->GetGameObject()->GetComponentsInChildren<VIPServiceEmployee>();
    ASSERT_EQ(staff.size(), 2u);
    // With no car about, this gives the attendants time to walk to a place and settle there.
    RunSeconds(12.0f);
    std::set<const Line*> held;
    for (VIPServiceEmployee* attendant : staff)
    {
        EXPECT_EQ(attendant->GetState(), VIPServiceEmployee::VIPState::WaitForVehicles);
        ASSERT_NE(attendant->GetRestingLine(), nullptr);
        // Two attendants resting on the same line would leave one entry in the set, which the size
        // check below catches.
        held.insert(attendant->GetRestingLine());
        ASSERT_NE(attendant->GetCartDock(), nullptr);
        EXPECT_EQ(attendant->GetCartDock()->GetName(), "CleaningCartDock");
        EXPECT_EQ(attendant->GetCartDock()->GetTransform()->GetParent(), service->GetTransform());
    }
    EXPECT_EQ(held.size(), 2u) << "one resting place each";
    int entries = 0;
    // Summed over all lines of the service, two attendants give 2; an entry left in a line that
    // one of them had walked away from would make it 3.
    for (const auto& line : service->GetLines())
        entries += line.Get()->GetNumPeopleInLine();
    EXPECT_EQ(entries, 2) << "no place is left behind when an attendant moves on";
    EXPECT_EQ(Bookings("VIPService"), 0);
}
} // namespace
