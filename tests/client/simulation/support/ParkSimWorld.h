#pragma once

// ParkTest::ParkSimWorld: the park harness with the simulation running end to end on the park test map
// (ParkSimMap/, laid over the station test map): a SimManager set up from tuning with its customer and
// car pools, an entrance, an off-screen exit, a parking lot and three plain stations with lines. Cars
// arrive from a test arrival clock (the parking lot's own clocks are not part of the park yet), park,
// let their groups step out through SimManager and leave when a member sends them off.
//
// RunPark advances fixed frames and, after every frame, checks the invariants of the visible
// simulation; the first broken one fails the test with its description:
//   - a customer is in at most one line, and a customer that stands in a line names that line;
//   - no line holds (or has walking to it) more than its maximum;
//   - every booking matches the served counter: successful "CommandStationTransaction" calls (seen as
//     GameEvents::CostomerActionAtStation, plus GetVehicleBookings) equal the map's customers-served
//     count;
//   - no customer is lost: customers out in the park plus those waiting in the pool equal the pool's
//     size;
//   - no customer stays in one state longer than the state bound (StateBound, simulated seconds).
//
//   class SpawningTest : public ParkTest::ParkSimWorld {};
//   TEST_F(SpawningTest, Serves)
//   {
//       Arrivals().SetEnabled(true);
//       ASSERT_TRUE(RunPark(600.0f));
//   }
//
// CMake: LIBS park_test_support.

#include "support/ParkTestWorld.h"

#include "core/GameEvents/SimulationEvents.h"
#include "core/GameEvents/StationEvents.h"
#include "simulation/Customer.h"

#include "Engine/WeakRef.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class CustomerPool;
class SimManager;
class TrafficFlowCustomerVehicle;
class TrafficFlowParkingLot;

namespace ParkTest
{
// The folder of the park test map (laid over the station test map).
std::string ParkSimMapFolder();
// The folder of the park benchmark map: 20 stations with two lines each (laid over the park test map).
std::string ParkSimBenchMapFolder();

// Customer cars arriving every interval while enabled, one per free parking place; a car whose group
// has sent it off (or whose group never stepped out) is given back to the pool and frees its place.
class ArrivalClock
{
public:
    void SetEnabled(bool enabled) { m_Enabled = enabled; }
    bool IsEnabled() const { return m_Enabled; }
    void SetInterval(float seconds) { m_Interval = seconds; }
    void SetParkingSpots(int spots) { m_Spots = spots; }
    int GetParkingSpots() const { return m_Spots; }
    void Tick(float deltaTime);

    int GetCarsArrived() const { return m_Arrived; }
    int GetCarsParked() const { return static_cast<int>(m_Parked.size()); }

private:
    struct ParkedCar
    {
        Engine::WeakRef<TrafficFlowCustomerVehicle> m_Car;
        float m_Since = 0.0f;
    };

    void Arrive(SimManager& sim, TrafficFlowParkingLot& lot);

    bool m_Enabled = false;
    float m_Interval = 4.0f;
    float m_Timer = 0.0f;
    float m_Time = 0.0f;
    int m_Spots = 8;
    int m_Arrived = 0;
    std::vector<ParkedCar> m_Parked;
};

class ParkSimWorld : public ParkTestWorld
{
protected:
    Options GetOptions() const override;
    void SetUp() override;
    void TearDown() override;

    SimManager* Sim() const;
    CustomerPool* Pool() const;
    ArrivalClock& Arrivals() { return m_Arrivals; }
    // Every customer the pool made; only those out in the park with activeOnly.
    std::vector<Customer*> Customers(bool activeOnly) const;
    int PoolSize() const { return m_PoolSize; }

    // Frames for `seconds` of game time with the arrival clock and the invariants after every frame;
    // false (with a test failure naming the broken rule) at the first broken one.
    bool RunPark(float seconds);
    // The same until the condition holds (checked before each frame); false when it never did.
    bool RunParkUntil(const std::function<bool()>& condition, float maxSeconds);

    // The first broken invariant after the frame just run, or empty.
    std::string CheckInvariants();

    // Simulated seconds a customer may stay in one state (and at one station).
    float StateBound = 90.0f;
    // Game time since set-up.
    float GetParkTime() const { return m_Time; }
    // Number of services booked (customers served) since set-up.
    int GetBookings() const;
    // Customers served by bookings for a whole car (the drive-in booth books a car's group at once),
    // which no customer event shows; the bookings invariant counts them with the paid services.
    virtual int GetVehicleBookings() { return 0; }
    // The states every customer went through, in order, with no repeats in a row.
    const std::map<const Customer*, std::vector<Customer::CustomerState>>& GetStateHistory() const
    {
        return m_History;
    }
    // Logged errors and warnings since set-up.
    const std::vector<std::string>& GetLoggedProblems() const { return m_Problems; }
    bool Logged(const std::string& fragment) const;

private:
    struct Watch
    {
        Customer::CustomerState m_State = Customer::CustomerState::WalkToEntrance;
        const Station* m_Station = nullptr;
        float m_Since = 0.0f;
        bool m_Active = false;
    };

    ArrivalClock m_Arrivals;
    float m_Time = 0.0f;
    int m_PoolSize = 0;
    int m_ServedAtStart = 0;
    std::map<const Customer*, Watch> m_Watches;
    std::map<const Customer*, std::vector<Customer::CustomerState>> m_History;
    std::vector<std::string> m_Problems;
    std::uint64_t m_LogListener = 0;
};
} // namespace ParkTest
