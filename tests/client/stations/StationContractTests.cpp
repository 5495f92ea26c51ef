// The behaviour contract over every food, drink and walk-through station, each from its bundled
// prefab on the park harness: every customer sent is handed back (or turned away), every visit that is
// served is booked exactly once and is an action at the station (but at the washroom and the hedge
// maze, which book straight through the station), and the station holds no place, seat, spot or
// walker once everyone has gone, whether the station had room for all or was over-full.

#include "support/StationContract.h"

#include "simulation/Customer.h"
#include "stations/BarWaypoint.h"
#include "stations/Bartender.h"
#include "stations/BuffetEmployee.h"
#include "stations/Station.h"
#include "stations/StationBehaviour.h"

#include "Engine/GameObject.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{
struct ContractCase
{
    const char* m_Name;
    const char* m_Prefab;
    const char* m_StationID;
    // Customers the station has room for at once: all of them are served.
    int m_Room;
    // Customers sent at once to an over-full station.
    int m_Crowd;
    // A paid visit is an action at the station (GameEvents::CostomerActionAtStation, raised by the
    // customer); a station that books straight through itself raises none.
    bool m_ActionEvent;
};

std::ostream& operator<<(std::ostream& out, const ContractCase& c)
{
    return out << c.m_Name;
}

const ContractCase kCases[] = {
    {"Bar", "Assets/Stations/Bar.prefab", "Bar", 2, 9, true},
    {"Buffet", "Assets/Stations/Buffet.prefab", "Buffet", 2, 8, true},
    {"Washroom", "Assets/Stations/Washroom.prefab", "Washroom", 2, 7, false},
    {"HedgeMaze", "Assets/Stations/HedgeMaze.prefab", "HedgeMaze", 2, 6, false},
    {"GiftShop", "Assets/Stations/GiftShop.prefab", "GiftShop", 2, 7, true},
    {"PettingZoo", "Assets/Stations/PettingZoo.prefab", "PettingZoo", 2, 7, true},
    {"MonsterPettingZoo", "Assets/Stations/MonsterPettingZoo.prefab", "MonsterPettingZoo", 2, 7, true},
    {"Karaoke", "Assets/Stations/Karaoke.prefab", "Karaoke", 2, 9, true},
};

class StationContractTest : public StationContract::StationContractWorld,
                            public ::testing::WithParamInterface<ContractCase>
{
protected:
    std::vector<Customer*> Send(int count)
    {
        std::vector<Customer*> customers;
        for (int i = 0; i < count; ++i)
        {
            customers.push_back(SendCustomer());
            // One step apart, as customers leave a car.
            RunFrames(18);
        }
        return customers;
    }

    // The spots the station's staff hold (an idle bartender's prop spot, a waiter's spot).
    static std::vector<const Waypoint*> StaffSpots(const Station* station)
    {
        std::vector<const Waypoint*> spots;
        for (const Bartender* bartender : station->GetGameObject()->GetComponentsInChildren<Bartender>(true))
            spots.push_back(bartender->GetPropWaypoint());
        for (const BuffetEmployee* waiter :
             station->GetGameObject()->GetComponentsInChildren<BuffetEmployee>(true))
            spots.push_back(waiter->GetCurrentWaypoint());
        return spots;
    }

    void ExpectHandedBack(const std::vector<Customer*>& customers, const Station* station)
    {
        for (Customer* customer : customers)
        {
            const StationBehaviour* behaviour = BehaviourOf(customer, station);
            ASSERT_NE(behaviour, nullptr);
            EXPECT_FALSE(behaviour->IsInControl()) << customer->GetName();
            EXPECT_NE(customer->GetActiveStationBehaviour(), behaviour) << customer->GetName();
        }
    }
};

TEST_P(StationContractTest, EveryCustomerWithRoomIsServedBookedOnceAndHandedBackLeavingNothingHeld)
{
    const ContractCase& c = GetParam();
    Station* station = PlaceStation(c.m_Prefab);
    ASSERT_NE(station, nullptr);
    ASSERT_TRUE(station->IsUnlocked()) << "the contract map owns one " << c.m_StationID;

    const std::vector<Customer*> customers = Send(c.m_Room);
    ASSERT_TRUE(RunUntilHandedBack(customers, station, 90.0f)) << "a customer was never handed back";

    ExpectHandedBack(customers, station);
    EXPECT_EQ(Bookings(c.m_StationID), c.m_Room) << "one booking per served visit";
    EXPECT_EQ(StationActions(station), c.m_ActionEvent ? c.m_Room : 0)
        << (c.m_ActionEvent ? "every paid visit is an action at the station"
                            : "a visit booked straight through the station is no action at it");
    EXPECT_EQ(Rejections(station), 0);
    EXPECT_EQ(LeakedSpots(station, StaffSpots(station)), std::vector<std::string>{});
}

TEST_P(StationContractTest, AnOverFullStationNeverBooksTwiceAndLeavesNothingHeld)
{
    const ContractCase& c = GetParam();
    Station* station = PlaceStation(c.m_Prefab);
    ASSERT_NE(station, nullptr);

    const std::vector<Customer*> customers = Send(c.m_Crowd);
    ASSERT_TRUE(RunUntilHandedBack(customers, station, 240.0f)) << "a customer was never handed back";

    ExpectHandedBack(customers, station);
    int served = 0;
    for (Customer* customer : customers)
        if (const StationBehaviour* behaviour = BehaviourOf(customer, station); behaviour->HasBookedService())
            ++served;
    EXPECT_GE(served, c.m_Room) << "those with room are served";
    EXPECT_EQ(Bookings(c.m_StationID), served) << "one booking per served visit, none for the others";
    EXPECT_EQ(StationActions(station), c.m_ActionEvent ? served : 0);
    EXPECT_EQ(LeakedSpots(station, StaffSpots(station)), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(FoodAndWalkThroughStations, StationContractTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ContractCase>& param)
                         { return param.param.m_Name; });
} // namespace
