#pragma once

// StationContract::StationContractWorld: the park harness with the bundled station prefabs, for the
// tests of station types. Per test: the station test map's tuning with the contract map laid over it
// (the food, drink and walk-through stations owned, one instance each, with short service times), the
// contract scene (ground, simulation manager, pools, an entrance, an empty "Stations" parent) and the
// bundle "common" loaded. A test places the stations it needs from their bundled prefabs and sends
// customers the way the park does: each customer walks from the entrance to every placed station of
// its itinerary, queues or is handed over as the station says, and moves on when it is handed back.
//
//   class BarTest : public StationContract::StationContractWorld {};
//   TEST_F(BarTest, ...)
//   {
//       Station* bar = PlaceStation("Assets/Stations/Bar.prefab");
//       Customer* customer = SendCustomer();
//       ASSERT_TRUE(RunUntilHandedBack({customer}, bar, 60));
//       EXPECT_EQ(Bookings("Bar"), 1);
//       EXPECT_TRUE(LeakedSpots(bar).empty());
//   }
//
// Other station areas add their own tuning overlay (GetOptions, appending to m_Overlays) and bundled
// prefabs; the contract checks read only the station base, lines, waypoints and the behaviour contract.
// CMake: LIBS station_contract_support.

#include "support/ParkTestWorld.h"

#include "Engine/Vector3.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class Customer;
class Station;
class StationBehaviour;
class Waypoint;

namespace Engine
{
class AssetBundle;
}

namespace StationContract
{
// The contract map's folder (tuning and the scene), laid over the station test map.
std::string ContractMapFolder();

class StationContractWorld : public ParkTest::ParkTestWorld
{
protected:
    Options GetOptions() const override;
    void SetUp() override;
    void TearDown() override;

    // An instance of the bundled prefab (its path inside bundle "common") at the point, under
    // "Stations", registered with the simulation manager as a regular station; null with a failure.
    Station* PlaceStation(const std::string& prefabPath, Engine::Vector3 at = {});
    // A customer started at the entrance as the park starts one (its itinerary: the placed stations
    // that are owned); every station behaviour a placed station names is added to it when missing.
    Customer* SendCustomer();
    // A customer at the point (the entrance by default) that carries the placed stations' behaviours,
    // not started: a test hands it over itself (Customer::HandOverToBehaviour) or uses it as a stand-in.
    Customer* PrepareCustomer();
    Customer* PrepareCustomer(Engine::Vector3 at);
    // The behaviour the station hands its customers over to, on this customer; null when the station
    // names none or the customer carries none.
    static StationBehaviour* BehaviourOf(Customer* customer, const Station* station);
    // The customer's visit of the station is over: it was handed over and got its own control back, or
    // it was turned away without a hand-over.
    bool IsDone(Customer* customer, const Station* station) const;
    // Frames until every customer is done with the station, at most maxSeconds of game time.
    bool RunUntilHandedBack(const std::vector<Customer*>& customers, const Station* station,
                            float maxSeconds);
    // What the station still holds: customers in, or walking to, any of its lines, and occupied
    // waypoints under it (but the staff's own spots), one description each; empty when nothing is held.
    static std::vector<std::string> LeakedSpots(const Station* station,
                                                const std::vector<const Waypoint*>& staffSpots = {});
    // "CommandStationTransaction" calls for the station id, and GameEvents::CostomerActionAtStation
    // records at the station, since the test began.
    int Bookings(const std::string& stationID);
    int StationActions(const Station* station);
    // Customers turned away at the station (GameEvents::CustomerRejected).
    int Rejections(const Station* station);

private:
    std::shared_ptr<Engine::AssetBundle> m_Common;
    std::vector<std::string> m_Behaviours;
    // Visits each sent customer's behaviours had started when it was sent.
    std::vector<std::pair<Engine::WeakRef<Customer>, std::vector<std::uint32_t>>> m_SentVisits;
};
} // namespace StationContract
