// The parking lot and its cars on the park harness over the traffic test map (TrafficMap/): a road
// in, a row of three places, two underground places, a row exit merging into the road out, a
// no-parking exit and the underground ramps. Arrivals come from the lot's own clock.

#include "support/ParkSimWorld.h"

#include "boot/GameManager.h"
#include "core/GameEvents/BootEvents.h"
#include "simulation/SimManager.h"
#include "simulation/WorldRepopulator.h"
#include "simulation/traffic/TrafficFlowCustomerVehicle.h"
#include "simulation/traffic/TrafficFlowManager.h"
#include "simulation/traffic/TrafficFlowParkingLot.h"
#include "simulation/traffic/TrafficFlowParkingRow.h"
#include "simulation/traffic/TrafficFlowParkingSpot.h"
#include "simulation/traffic/TrafficFlowPath.h"
#include "simulation/traffic/TrafficFlowVehicle.h"
#include "world/CustomObjectPool.h"

#include "Engine/GameObject.h"
#include "Engine/SceneManager.h"
#include "Engine/Transform.h"
#include "Engine/World/TextMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace
{
class TrafficParkTest : public ParkTest::ParkSimWorld
{
protected:
    Options GetOptions() const override
    {
        Options options = ParkSimWorld::GetOptions();
        options.m_Overlays.push_back(TRAFFIC_MAP_DIR);
        options.m_Scene = "TrafficMap";
        return options;
    }

    void SetUp() override
    {
        ParkSimWorld::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NE(Lot(), nullptr);
        ASSERT_NE(Network(), nullptr) << "the parking lot has no traffic network";
        ASSERT_NE(Row(), nullptr);
        Script().Record({"CommandStationTransaction", "CommandSaveParkingLotState"});
    }

    TrafficFlowParkingLot* Lot() const { return Sim()->GetTrafficFlowParkingLot(); }
    TrafficFlowManager* Network() const { return Lot()->GetTrafficFlowManager(); }
    TrafficFlowParkingRow* Row() const
    {
        Engine::GameObject* row = Find("TrafficNetwork/Row");
        return row != nullptr ? row->GetComponent<TrafficFlowParkingRow>() : nullptr;
    }
    TrafficFlowPath* Path(const std::string& name) const
    {
        Engine::GameObject* object = Find("TrafficNetwork/" + name);
        return object != nullptr ? object->GetComponent<TrafficFlowPath>() : nullptr;
    }
    std::vector<TrafficFlowCustomerVehicle*> Cars(bool activeOnly) const
    {
        std::vector<TrafficFlowCustomerVehicle*> cars;
        Engine::GameObject* pool = Find("Cars");
        for (TrafficFlowCustomerVehicle* car :
             pool->GetComponentsInChildren<TrafficFlowCustomerVehicle>(true))
            if (!activeOnly || car->GetGameObject()->GetActiveSelf())
                cars.push_back(car);
        return cars;
    }
    int ParkingFees()
    {
        int fees = 0;
        for (const auto& call : Script().Calls("CommandStationTransaction"))
            fees += !call.m_Args.empty() && call.m_Args[0] == "\"ParkingLot\"" ? 1 : 0;
        return fees;
    }

    // The row's two free figures agree with its places, and the lot's counts stay in range.
    std::string RowInvariants() const
    {
        TrafficFlowParkingRow* row = Row();
        int held = 0;
        int parked = 0;
        for (const auto& entry : row->GetParkingSpots())
            if (const TrafficFlowParkingSpot* spot = entry.Get();
                spot != nullptr && spot->GetVehicle() != nullptr)
            {
                ++held;
                parked += spot->GetVehicle()->IsParked() ? 1 : 0;
            }
        if (row->GetNumberOfQueuedParkingSpots() + held != row->GetNumberOfParkingSpotsInRow())
            return "queue " + std::to_string(row->GetNumberOfQueuedParkingSpots()) + " + held " +
                   std::to_string(held) + " is not the row size";
        if (row->GetNumberOfAvailableSpots() != row->GetNumberOfParkingSpotsInRow() - parked)
            return "free count " + std::to_string(row->GetNumberOfAvailableSpots()) + " with " +
                   std::to_string(parked) + " parked";
        const TrafficFlowManager* network = Network();
        if (network->GetNumberOfOccupiedUndergroundParkingSpots() < 0 ||
            network->GetNumberOfOccupiedUndergroundParkingSpots() >
                network->GetNumberOfUndergroundParkingSpots())
            return "underground count out of range";
        return {};
    }

    // Runs the park with the row invariants checked after every frame.
    bool RunTraffic(
        float seconds, const std::function<bool()>& until = [] { return false; })
    {
        std::string broken;
        const bool reached = RunParkUntil(
            [&]
            {
                broken = RowInvariants();
                return !broken.empty() || until();
            },
            seconds);
        EXPECT_EQ(broken, "") << "at " << GetParkTime() << " s";
        return reached && broken.empty();
    }

    // Saves the lot with at least `cars` places taken and restarts the map; answers the saved count
    // (-1 with a failure). Stops right after the frame of the repopulation, before anyone has moved.
    int SaveAndRestart(int cars)
    {
        if (!RunTraffic(120.0f, [&] { return Lot()->GetTakenParkingSpots() >= cars; }))
            return -1;
        EventManager::Raise(GameEvents::ApplicationPaused(true, 0.0f));
        const std::string key = Call("GetActiveMapDataKey").GetString();
        const int saved = static_cast<int>(
            GameManager::Instance()->GetTeamDoc().Get({key, "SaveState", "ParkingLot"}).GetLong());
        const int runs = WorldRepopulator::GetRepopulationsRun();
        if (!Engine::SceneManager::LoadScene(GetWorldOptions().m_Scene).IsValid())
            return -1;
        for (int frame = 0; frame < 5 && WorldRepopulator::GetRepopulationsRun() == runs; ++frame)
            RunFrames(1);
        if (Sim() == nullptr || WorldRepopulator::GetRepopulationsRun() == runs)
            return -1;
        Lot()->SetCanSpawnCustomerVehicles(false);
        return saved;
    }

    // The customers out in the park by the stage of a visit they stand at.
    struct Stages
    {
        int m_Entering = 0;
        int m_Leaving = 0;
        int m_AtFirstStation = 0;
        int m_Other = 0;
    };
    Stages CountStages() const
    {
        Stages stages;
        std::vector<Engine::WeakRef<Station>> itinerary;
        Sim()->GetStations(itinerary, CustomerType::Normal);
        const Station* first = itinerary.empty() ? nullptr : itinerary.front().Get();
        for (Customer* customer : Customers(true))
        {
            switch (customer->GetCurrentState())
            {
            case Customer::CustomerState::WalkToEntrance:
                ++stages.m_Entering;
                break;
            case Customer::CustomerState::WalkToCar:
            case Customer::CustomerState::WalkToTeleporter:
            case Customer::CustomerState::WalkOffScreen:
                ++stages.m_Leaving;
                break;
            case Customer::CustomerState::WaitInLine:
            case Customer::CustomerState::DoAction:
            case Customer::CustomerState::WalkToStation:
                ++(customer->GetCurrentStation() == first ? stages.m_AtFirstStation : stages.m_Other);
                break;
            default:
                ++stages.m_Other;
                break;
            }
        }
        return stages;
    }
};

TEST_F(TrafficParkTest, TheLotReadsItsPlacesFromTheSdkAndTheActiveRows)
{
    EXPECT_EQ(Lot()->GetTotalCapacity(), 5);
    EXPECT_EQ(Lot()->GetTotalNumberOfAboveGroundParkingsSpots(), 3);
    EXPECT_EQ(Lot()->GetUndergroundParkingSpotsTotal(), 2);
    EXPECT_TRUE(Lot()->HasUndergroundParking());
    EXPECT_EQ(Lot()->GetTotalNumberOfAvailableParkingsSpots(), 5);
    EXPECT_FALSE(Lot()->IsAtCapacity());
}

// The number over the car park is the free places above ground and below: set when the lot reads its
// places, and after every car that parks, goes underground or leaves.
TEST_F(TrafficParkTest, TheCounterOverTheLotShowsTheFreePlacesAboveAndBelowGround)
{
    Engine::GameObject* object = Find("ParkingLot/Counter");
    ASSERT_NE(object, nullptr);
    const Engine::World::TextMesh* counter = object->GetComponent<Engine::World::TextMesh>();
    ASSERT_NE(counter, nullptr);
    TrafficFlowManager* network = Network();
    const auto freePlaces = [&]
    {
        return std::to_string(Row()->GetNumberOfAvailableSpots() +
                              network->GetNumberOfUndergroundParkingSpots() -
                              network->GetNumberOfOccupiedUndergroundParkingSpots());
    };
    // Read before the lot's first arrival: three places in the row and two underground.
    EXPECT_EQ(counter->GetText(), "5");

    // Cars come and go; the counter says what is free whenever no car is on its way down the ramp (a
    // car takes its underground place at the top and is counted once it has parked below).
    std::set<std::string> shown;
    std::string wrong;
    int leaves = 0;
    int freeInRow = Row()->GetNumberOfAvailableSpots();
    ASSERT_TRUE(RunTraffic(200.0f,
                           [&]
                           {
                               const std::vector<TrafficFlowCustomerVehicle*> cars = Cars(true);
                               const bool settled = std::none_of(
                                   cars.begin(), cars.end(),
                                   [&](const TrafficFlowCustomerVehicle* car)
                                   { return car->GetCurrentTrafficPath() == Path("UndergroundRamp"); });
                               if (settled && counter->GetText() != freePlaces())
                                   wrong = "at " + std::to_string(GetParkTime()) + " s the counter shows \"" +
                                           counter->GetText() + "\" with " + freePlaces() + " places free";
                               if (settled)
                                   shown.insert(counter->GetText());
                               leaves += Row()->GetNumberOfAvailableSpots() > freeInRow ? 1 : 0;
                               freeInRow = Row()->GetNumberOfAvailableSpots();
                               return !wrong.empty() || (shown.size() >= 3 && leaves >= 2);
                           }));
    ASSERT_EQ(wrong, "");

    // The welcome tutorial's cars ask for the text themselves.
    Lot()->SetCanSpawnCustomerVehicles(false);
    const std::string before = counter->GetText();
    network->IncrementNumberOfOccupiedUndergroundParkingSpots();
    Lot()->UpdateParkingCounterText();
    EXPECT_EQ(counter->GetText(), freePlaces());
    EXPECT_NE(counter->GetText(), before);
}

// The whole visit: cars come on the lot's clock, park above ground or go underground, pay the fee
// once each, unload their groups, take them back and leave through the merge, until the lot has
// seen more cars than it has places.
TEST_F(TrafficParkTest, CarsParkPayUnloadPickUpAndLeave)
{
    std::set<const TrafficFlowCustomerVehicle*> parkedAbove;
    int mergedOut = 0;
    bool wasOnRoadOut = false;
    TrafficFlowPath* roadOut = Path("RoadOut");
    ASSERT_TRUE(RunTraffic(400.0f,
                           [&]
                           {
                               for (TrafficFlowCustomerVehicle* car : Cars(true))
                                   if (car->IsParked())
                                       parkedAbove.insert(car);
                               const bool onRoadOut = roadOut->GetNumberOfCarsOnPath() > 0;
                               mergedOut += onRoadOut && !wasOnRoadOut ? 1 : 0;
                               wasOnRoadOut = onRoadOut;
                               return GetBookings() >= 12 && mergedOut >= 3;
                           }));
    EXPECT_FALSE(parkedAbove.empty());
    EXPECT_GT(ParkingFees(), 3) << "every car that takes a place pays once";
    EXPECT_GE(GetBookings(), 12) << "the groups were served at the stations";
}

TEST_F(TrafficParkTest, AStoppedRoadQueuesItsCarsAtTheirPlacesUntilReleased)
{
    TrafficFlowPath* road = Path("RoadIn");
    road->SetPathStopped(true);
    ASSERT_TRUE(RunTraffic(30.0f, [&] { return road->GetNumberOfCarsOnPath() >= 3; }));
    Lot()->SetCanSpawnCustomerVehicles(false);
    RunTraffic(20.0f);
    std::vector<float> xs;
    for (TrafficFlowCustomerVehicle* car : Cars(true))
        if (car->GetCurrentTrafficPath() == road)
        {
            EXPECT_TRUE(car->IsStopped());
            xs.push_back(car->GetTransform()->GetPosition().x);
        }
    ASSERT_GE(xs.size(), 3u);
    std::sort(xs.begin(), xs.end());
    for (std::size_t i = 1; i < xs.size(); ++i)
        EXPECT_GT(xs[i] - xs[i - 1], 3.0f) << "each car waits at its own stopping place";
    road->SetPathStopped(false);
    EXPECT_TRUE(RunTraffic(30.0f, [&] { return road->GetNumberOfCarsOnPath() == 0; }));
}

TEST_F(TrafficParkTest, ACarWithNowhereToParkIsTurnedAwayOnce)
{
    Bus().Record<GameEvents::NoParking>();
    ASSERT_TRUE(RunTraffic(120.0f, [&] { return Bus().Count<GameEvents::NoParking>() > 0; }));
    EXPECT_EQ(Sim()->GetTurnedAwayCount("ParkingLot"),
              static_cast<int>(Bus().Count<GameEvents::NoParking>()));
}

TEST_F(TrafficParkTest, PausingSavesThePlacesTakenUnlessAPurchaseHoldsTheGame)
{
    ASSERT_TRUE(RunTraffic(60.0f, [&] { return Lot()->GetTakenParkingSpots() >= 2; }));
    GameManager::Instance()->PurchaseStarted = true;
    EventManager::Raise(GameEvents::ApplicationPaused(true, 0.0f));
    EXPECT_TRUE(Script().Calls("CommandSaveParkingLotState").empty());
    GameManager::Instance()->PurchaseStarted = false;
    EventManager::Raise(GameEvents::ApplicationPaused(false, 0.0f));
    EXPECT_TRUE(Script().Calls("CommandSaveParkingLotState").empty()) << "a resume saves nothing";

    const int taken = Lot()->GetTakenParkingSpots();
    EventManager::Raise(GameEvents::ApplicationPaused(true, 0.0f));
    const auto calls = Script().Calls("CommandSaveParkingLotState");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].m_Args, (std::vector<std::string>{std::to_string(taken)}));
    const std::string key = Call("GetActiveMapDataKey").GetString();
    EXPECT_EQ(GameManager::Instance()->GetTeamDoc().Get({key, "SaveState", "ParkingLot"}).GetLong(), taken);
}

TEST_F(TrafficParkTest, APooledCarStartsDarkAgainSoAParkedCarIsDark)
{
    // Two trips on one pooled car: each start lights it at night, each parking switches it off.
    ASSERT_TRUE(RunTraffic(200.0f,
                           [&]
                           {
                               for (TrafficFlowCustomerVehicle* car : Cars(true))
                                   if (car->IsParked() && car->AreLightsOn())
                                       return true;
                               return GetBookings() >= 10;
                           }));
    for (TrafficFlowCustomerVehicle* car : Cars(true))
    {
        if (car->IsParked())
        {
            EXPECT_FALSE(car->AreLightsOn()) << car->GetName();
        }
        else if (car->CanDrive())
        {
            EXPECT_TRUE(car->AreLightsOn()) << "a driving car is lit on a night map";
        }
    }
}

TEST_F(TrafficParkTest, CarsPlacedOnTheEntranceRoadAfterALoadSpreadOverItsLength)
{
    Lot()->SetCanSpawnCustomerVehicles(false);
    Lot()->SetOverrideActionTime(2.0f);
    // Let the first arrival of the lot's clock leave the road.
    ASSERT_TRUE(RunTraffic(20.0f, [&] { return Path("RoadIn")->GetNumberOfCarsOnPath() == 0; }));
    // Road 39 long, 2 s between arrivals at speed 8: spacing 16, two cars at 19.5 and 39.
    Lot()->RepopulateVehiclesArriving();
    RunFrames(1);
    std::vector<float> xs;
    for (TrafficFlowCustomerVehicle* car : Cars(true))
        if (car->GetCurrentTrafficPath() == Path("RoadIn") && car->CanDrive())
            xs.push_back(car->GetTransform()->GetPosition().x);
    std::sort(xs.begin(), xs.end());
    ASSERT_EQ(xs.size(), 1u) << "the second car starts at the road's end and takes its place at once";
    EXPECT_NEAR(xs[0], -49.0f + 19.5f, 1.0f);
}
// The saved count comes back after a restart of the map: with every saved car returning, above
// ground first ("aboveGround" 1) and none leaving, the row fills, the rest is counted underground, and
// the staying cars' groups are spread over the stages of a visit.
TEST_F(TrafficParkTest, ARestartRebuildsTheSavedCarsAboveGroundThenUnderground)
{
    const int saved = SaveAndRestart(4);
    ASSERT_GE(saved, 4);
    const WorldRepopulator::Counts& counts = WorldRepopulator::GetLastCounts();
    EXPECT_EQ(counts.m_Parked, std::min(saved, 3));
    EXPECT_EQ(counts.m_Underground, saved - std::min(saved, 3));
    EXPECT_EQ(counts.m_ParkedLeaving + counts.m_UndergroundLeaving, 0);
    // The entrance road is refilled too: its cars may already have gone underground, none has
    // parked above ground yet.
    EXPECT_EQ(Row()->GetNumberOfAvailableSpots(), 3 - counts.m_Parked);
    EXPECT_GE(Network()->GetNumberOfOccupiedUndergroundParkingSpots(), counts.m_Underground);
    EXPECT_LE(Network()->GetNumberOfOccupiedUndergroundParkingSpots(), counts.m_Underground + 2);
    EXPECT_GE(counts.m_Customers, counts.m_Parked) << "every staying car brings at least one customer";
}

// The placed crowd is what the counts say, stage by stage ("people": a quarter entering, a quarter
// leaving, half at the first station of the itinerary, none at stations or theaters, which this map
// has not), and from the next tick on it is an ordinary crowd: everyone is served or leaves, each
// leaving group takes its car (or the underground one) away, and the invariants hold throughout.
TEST_F(TrafficParkTest, ARestartPlacesTheCustomersByStageAndTheyCarryOn)
{
    ASSERT_GE(SaveAndRestart(4), 4);
    const WorldRepopulator::Counts counts = WorldRepopulator::GetLastCounts();
    const int n = counts.m_Customers;
    ASSERT_GE(n, 4);
    EXPECT_EQ(counts.m_Entering + counts.m_Leaving + counts.m_TicketBooth + counts.m_Stations +
                  counts.m_Theaters + counts.m_DriveIn + counts.m_NotPlaced,
              n);
    EXPECT_EQ(counts.m_Stations + counts.m_Theaters + counts.m_DriveIn, 0);
    EXPECT_LE(counts.m_TicketBooth, n / 2) << "the first station takes no more than its quota";
    EXPECT_GE(counts.m_Entering, n / 4);
    EXPECT_GE(counts.m_Leaving, n / 4);
    EXPECT_EQ(counts.m_NotPlaced, 0) << "every placement found the mesh on this map";

    const Stages stages = CountStages();
    EXPECT_EQ(stages.m_Entering, counts.m_Entering);
    EXPECT_EQ(stages.m_Leaving, counts.m_Leaving);
    EXPECT_EQ(stages.m_AtFirstStation, counts.m_TicketBooth);
    EXPECT_EQ(stages.m_Other, 0);
    EXPECT_EQ(static_cast<int>(Customers(true).size()), n - counts.m_NotPlaced);
    for (Customer* customer : Customers(true))
        EXPECT_FALSE(customer->IsRepopulating) << customer->GetName();

    // Everyone carries on: the park empties of the placed crowd, and every car that came back leaves.
    ASSERT_TRUE(RunTraffic(240.0f, [&] { return Customers(true).empty(); }))
        << Customers(true).size() << " customers still out";
    const auto carsAway = [&]
    {
        for (TrafficFlowCustomerVehicle* car : Cars(true))
            if (car->IsParked() || car->GetCurrentTrafficPath() != nullptr)
                return false;
        return Row()->GetNumberOfAvailableSpots() == 3;
    };
    EXPECT_TRUE(RunTraffic(60.0f, carsAway)) << "a placed group left its car behind";
    EXPECT_EQ(Network()->GetNumberOfOccupiedUndergroundParkingSpots(), 0)
        << "every underground car was sent out by its group";
}

// While a tutorial holds the simulation, a load brings the welcome tutorial's two cars instead of the
// saved crowd: parked at once with groups of 2 and 1 that wait in them, no arrivals and no shuffled
// itineraries until the tutorial lets the park go.
TEST_F(TrafficParkTest, UnderATutorialPauseALoadParksTheTwoTutorialCarsAndHoldsArrivals)
{
    ASSERT_GE(SaveAndRestart(2), 2);
    SimManager::GetServices().PauseSim = [] { return true; };
    const int runs = WorldRepopulator::GetRepopulationsRun();
    ASSERT_TRUE(Engine::SceneManager::LoadScene(GetWorldOptions().m_Scene).IsValid());
    RunFrames(3);
    ASSERT_NE(Sim(), nullptr);
    EXPECT_EQ(WorldRepopulator::GetRepopulationsRun(), runs) << "the saved crowd does not come back";
    ASSERT_EQ(Sim()->m_FTUEVehicles.size(), 2u);
    std::vector<int> groups;
    for (const auto& entry : Sim()->m_FTUEVehicles)
    {
        TrafficFlowCustomerVehicle* car = entry.Get();
        ASSERT_NE(car, nullptr);
        EXPECT_TRUE(car->IsParked());
        groups.push_back(car->GetNumberOfCustomersToSpawn());
    }
    EXPECT_EQ(groups, (std::vector<int>{2, 1}));
    EXPECT_FALSE(Sim()->ShouldShuffleStations());
    EXPECT_TRUE(Customers(true).empty()) << "the groups wait in their cars for the tutorial";
    RunTraffic(20.0f);
    EXPECT_EQ(Path("RoadIn")->GetNumberOfCarsOnPath(), 0)
        << "no car arrives while the tutorial holds the park";

    SimManager::GetServices().PauseSim = [] { return false; };
    WorldRepopulator::ResumeFromFTUE(*Sim());
    EXPECT_TRUE(Sim()->ShouldShuffleStations());
    EXPECT_TRUE(RunTraffic(30.0f, [&] { return Path("RoadIn")->GetNumberOfCarsOnPath() > 0; }))
        << "arrivals start again";
    SimManager::ResetServices();
}

// Underground cars are counted, not modelled: a leaver is taken from the pool and drives out, and
// the next one starts only when the first has reached the end of the ramp out.
TEST_F(TrafficParkTest, UndergroundLeaversDriveOutOneAfterAnother)
{
    Lot()->SetCanSpawnCustomerVehicles(false);
    // The first arrival (sent at the lot's first tick) settles first.
    RunTraffic(15.0f);
    TrafficFlowManager* network = Network();
    const int before = network->GetNumberOfOccupiedUndergroundParkingSpots();
    network->IncrementNumberOfOccupiedUndergroundParkingSpots();
    network->IncrementNumberOfOccupiedUndergroundParkingSpots();
    for (int i = 0; i < 2; ++i)
        Lot()->SpawnUndergroundTrafficFlowCustomerVehicle();
    EXPECT_EQ(network->GetNumberOfOccupiedUndergroundParkingSpots(), before + 1)
        << "only the first has started";
    EXPECT_EQ(network->GetNumberOfUndergroundVehiclesWaitingToLeave(), 2);
    ASSERT_TRUE(
        RunTraffic(30.0f, [&] { return network->GetNumberOfOccupiedUndergroundParkingSpots() == before; }));
    EXPECT_TRUE(
        RunTraffic(30.0f, [&] { return network->GetNumberOfUndergroundVehiclesWaitingToLeave() == 0; }));
    EXPECT_EQ(Path("UndergroundExit")->GetNumberOfCarsOnPath(), 0);
}

TEST_F(TrafficParkTest, TheLotIsAtCapacityOnlyWhenEveryPlaceAboveAndBelowIsTaken)
{
    Lot()->SetCanSpawnCustomerVehicles(false);
    // The first arrival (sent at the lot's first tick) settles first.
    RunTraffic(15.0f);
    TrafficFlowManager* network = Network();
    while (network->GetNumberOfOccupiedUndergroundParkingSpots() <
           network->GetNumberOfUndergroundParkingSpots())
        network->IncrementNumberOfOccupiedUndergroundParkingSpots();
    EXPECT_FALSE(Lot()->IsAtCapacity()) << "above-ground places are still free";
    for (int i = 0; i < 3; ++i)
        Row()->DecrementNumberOfAvailableSpots();
    EXPECT_TRUE(Lot()->IsAtCapacity());
    EXPECT_FALSE(Lot()->HasAboveGroundParking());
    EXPECT_EQ(Lot()->GetTotalNumberOfAvailableParkingsSpots(), 0);
}
} // namespace
