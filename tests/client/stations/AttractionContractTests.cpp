// The behaviour contract over the ten spot, round and match attractions, each from its bundled prefab
// on the park harness: customers sent at once are all handed back, each visit that was served is
// booked exactly once (and is an action at the station), and once everyone has gone the station holds
// no place, spot, seat, cover or walker.

#include "AttractionWorld.h"

#include "simulation/Customer.h"
#include "stations/Station.h"
#include "stations/StationBehaviour.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{
struct ContractCase
{
    const char* m_Name;
    // Customers sent half a second apart; the station has room to serve them all, some after a wait.
    int m_Customers;
    float m_MaxSeconds;
};

std::ostream& operator<<(std::ostream& out, const ContractCase& c)
{
    return out << c.m_Name;
}

class AttractionContractTest : public AttractionWorld, public ::testing::WithParamInterface<ContractCase>
{
};

TEST_P(AttractionContractTest, EveryVisitIsBookedOnceAndLeavesNothingBehind)
{
    const ContractCase& c = GetParam();
    Station* station = PlaceStation(Prefab(c.m_Name));
    ASSERT_NE(station, nullptr);
    ASSERT_TRUE(station->IsUnlocked()) << c.m_Name << " is owned on the attraction map";

    std::vector<Customer*> customers;
    for (int i = 0; i < c.m_Customers; ++i)
    {
        customers.push_back(SendCustomer());
        ASSERT_NE(customers.back(), nullptr);
        RunSeconds(0.5f);
    }
    ASSERT_TRUE(RunUntilHandedBack(customers, station, c.m_MaxSeconds))
        << c.m_Name << ": a customer was never handed back";

    int handedOver = 0;
    for (Customer* customer : customers)
    {
        const StationBehaviour* behaviour = BehaviourOf(customer, station);
        ASSERT_NE(behaviour, nullptr) << c.m_Name;
        if (behaviour->GetVisitCount() == 0)
            continue;
        ++handedOver;
        EXPECT_TRUE(behaviour->HasBookedService()) << c.m_Name << ": a visit went unbooked";
        EXPECT_FALSE(behaviour->IsInControl()) << c.m_Name;
    }
    EXPECT_EQ(handedOver, c.m_Customers) << c.m_Name << ": every customer is taken in";
    EXPECT_EQ(Bookings(c.m_Name), c.m_Customers) << c.m_Name << ": one booking per visit";
    EXPECT_EQ(StationActions(station), c.m_Customers) << c.m_Name;
    EXPECT_EQ(Rejections(station), 0) << c.m_Name;
    // Leftovers are checked once the last customer has walked off.
    RunSeconds(1.0f);
    EXPECT_EQ(LeakedSpots(station), std::vector<std::string>{}) << c.m_Name;
}

INSTANTIATE_TEST_SUITE_P(
    Attractions, AttractionContractTest,
    ::testing::Values(ContractCase{"Arcade", 4, 90.0f}, ContractCase{"SpaceStation", 4, 90.0f},
                      ContractCase{"BowlingAlley", 3, 120.0f}, ContractCase{"BumperCars", 3, 90.0f},
                      ContractCase{"Fishing", 3, 90.0f}, ContractCase{"TargetRange", 3, 90.0f},
                      ContractCase{"Trampoline", 3, 90.0f}, ContractCase{"AlienSpa", 3, 90.0f},
                      ContractCase{"LaserTag", 3, 120.0f}, ContractCase{"BoatBattle", 2, 90.0f}),
    [](const ::testing::TestParamInfo<ContractCase>& tested) { return std::string(tested.param.m_Name); });
} // namespace
