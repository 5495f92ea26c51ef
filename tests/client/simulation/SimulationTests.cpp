// The park simulation end to end on the park test map: customers arriving by car visit their
// itineraries, are served, pay and leave, under the harness's invariants; the simulation manager's
// registry and its lookups, manager assignment, pool sizes, spawn table, group sizes, VIP and bus
// timers, turned-away counts, tips and the tutorial's holds; the billboard detour; customers that are
// turned away, refused or have nowhere to go still go home.

#include "support/ParkSimWorld.h"

#include "core/EventManager.h"
#include "core/GameDebug.h"
#include "core/GameEvents/ManagerEvents.h"
#include "core/GameEvents/SimulationEvents.h"
#include "core/GameEvents/StationEvents.h"
#include "simulation/BillboardPoster.h"
#include "simulation/Customer.h"
#include "simulation/CustomerPool.h"
#include "simulation/EmojiData.h"
#include "simulation/SimManager.h"
#include "simulation/traffic/TrafficFlowBus.h"
#include "simulation/traffic/TrafficFlowCustomerVehicle.h"
#include "simulation/traffic/TrafficFlowParkingLot.h"
#include "simulation/traffic/VehiclePool.h"
#include "stations/DriveIn.h"
#include "stations/DriveInTicketBooth.h"
#include "stations/DriveThru.h"
#include "stations/Line.h"
#include "stations/Station.h"
#include "stations/Teleporter.h"
#include "stations/TeleporterPad.h"
#include "stations/Theater.h"
#include "stations/Waypoint.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"
#include "Engine/Random.h"
#include "Engine/SceneManager.h"
#include "Engine/Transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using State = Customer::CustomerState;

const std::vector<std::string> kStands = {"SimStandA", "SimStandB", "SimStandC"};

// The random state whose next draw (Engine::Random::NextUInt) gives exactly these bits: the xorshift
// step run backwards with a last word of 0. Each of its two shift-xors is undone by repeating it.
Engine::Random::State StateDrawingNext(std::uint32_t bits)
{
    const std::uint32_t t = bits ^ (bits >> 8) ^ (bits >> 16) ^ (bits >> 24);
    Engine::Random::State state;
    state.s = {t ^ (t << 11) ^ (t << 22), 0x9E3779B9u, 0x7F4A7C15u, 0u};
    return state;
}

float ValueDrawnFrom(std::uint32_t bits)
{
    Engine::Random::SetState(StateDrawingNext(bits));
    return Engine::Random::Value();
}

// The first draw of Engine::Random::Value whose value is at least (or, with above, greater than) v.
std::uint32_t FirstDraw(float v, bool above)
{
    std::uint32_t low = 0;
    std::uint32_t high = 0x7FFFFFu;
    while (low < high)
    {
        const std::uint32_t mid = low + (high - low) / 2;
        const float value = ValueDrawnFrom(mid);
        if (above ? value > v : value >= v)
            high = mid;
        else
            low = mid + 1;
    }
    return low;
}

// A station object of type T that never wakes (its object stays inactive), with that id and index.
template <class T> T* DormantStation(const std::string& stationID, int stationIndex)
{
    Engine::GameObject* object = Engine::GameObject::Create(stationID + "#" + std::to_string(stationIndex));
    object->SetActive(false);
    T* station = object->AddComponent<T>();
    station->m_StationID = stationID;
    station->m_StationIndex = stationIndex;
    return station;
}

class ParkSimTest : public ParkTest::ParkSimWorld
{
protected:
    void TearDown() override
    {
        SimManager::ResetServices();
        ParkSimWorld::TearDown();
    }

    TrafficFlowParkingLot* Lot() const { return Sim()->GetTrafficFlowParkingLot(); }

    // Whether the SDK was sent an error report holding the text (JSON text: a line break is "\\n").
    // Errors are not printed; each one is sent once per source line until the counters are flushed.
    static bool ReportedError(const std::string& text)
    {
        return MarqueeTest::ClientTestSession::GetRecords("commands").find(text) != std::string::npos;
    }

    int Rejected(const std::string& stationId, bool onTickets)
    {
        int count = 0;
        for (const auto& record : Bus().Records<GameEvents::CustomerRejected>())
            if (const Station* station = record.m_Station.Get();
                station != nullptr && station->StationID() == stationId && record.m_OnTickets == onTickets)
                ++count;
        return count;
    }

    // Arrivals off; every customer must be back in its pool (and every car gone) within the time.
    void ExpectEveryoneGoesHome(float maxSeconds)
    {
        Arrivals().SetEnabled(false);
        EXPECT_TRUE(RunParkUntil([&] { return Customers(true).empty() && Arrivals().GetCarsParked() == 0; },
                                 maxSeconds))
            << Customers(true).size() << " customers and " << Arrivals().GetCarsParked() << " cars still out";
        EXPECT_EQ(Sim()->GetNumberCustomersAvailable(), PoolSize());
    }

    // A busy park: a car every half second until the stations turn people away.
    void RunBusyPark(float seconds)
    {
        Arrivals().SetInterval(0.5f);
        Arrivals().SetEnabled(true);
        ASSERT_TRUE(RunPark(seconds));
    }
};

// ---- end to end ----------------------------------------------------------------------------------------

TEST_F(ParkSimTest, CustomersVisitTheirItinerariesPayAndLeaveOverTenMinutes)
{
    Script().Record({"CommandStationTransaction"});
    Arrivals().SetInterval(6.0f);
    Arrivals().SetEnabled(true);
    ASSERT_TRUE(RunPark(600.0f));
    ExpectEveryoneGoesHome(240.0f);

    const std::size_t spawned = Bus().Count<GameEvents::CustomerSpawned>();
    EXPECT_GT(Arrivals().GetCarsArrived(), 60);
    EXPECT_GT(spawned, 80u);

    // Each booking is one plain service of one customer at one of the stands, recorded by the SDK.
    const auto bookings = Script().Calls("CommandStationTransaction");
    EXPECT_EQ(static_cast<int>(bookings.size()), GetBookings());
    std::map<std::string, int> perStation;
    for (const auto& call : bookings)
    {
        ASSERT_EQ(call.m_Args.size(), 5u);
        ++perStation[call.m_Args[0]];
        EXPECT_EQ(call.m_Args[1], "0");
        EXPECT_EQ(call.m_Args[2], "0") << "no bus came";
        EXPECT_EQ(call.m_Args[3], "0") << "no special customer came";
        EXPECT_EQ(call.m_Args[4], "1");
    }
    for (const std::string& stand : kStands)
        EXPECT_GT(perStation["\"" + stand + "\""], 0) << stand << " served nobody";

    // Every visitor either was served at all three stands or was turned away somewhere; none was
    // refused. The turned-away counts are the rejections heard on the bus.
    std::map<const Customer*, int> served;
    for (const auto& record : Bus().Records<GameEvents::CostomerActionAtStation>())
        ++served[record.m_Customer.Get()];
    int turnedAway = 0;
    for (const std::string& stand : kStands)
    {
        EXPECT_EQ(Sim()->GetTurnedAwayCount(stand), Rejected(stand, false)) << stand;
        EXPECT_EQ(Rejected(stand, true), 0) << stand;
        turnedAway += Rejected(stand, false);
    }
    const int visits = static_cast<int>(spawned);
    EXPECT_GE(GetBookings(), 3 * (visits - turnedAway));

    // A plain visit: entrance, stations through their lines, service, then home by car or on foot.
    int walkedToCar = 0;
    for (const auto& [customer, history] : GetStateHistory())
    {
        ASSERT_FALSE(history.empty());
        EXPECT_EQ(history.front(), State::WalkToEntrance);
        EXPECT_TRUE(history.back() == State::WalkToCar || history.back() == State::WalkOffScreen ||
                    history.back() == State::LeaveBuilding)
            << customer->GetName() << " ended its last visit in state " << static_cast<int>(history.back());
        EXPECT_NE(std::find(history.begin(), history.end(), State::DoAction), history.end());
        walkedToCar += std::count(history.begin(), history.end(), State::WalkToCar) > 0 ? 1 : 0;
    }
    EXPECT_GT(walkedToCar, 0);
    EXPECT_FALSE(Logged("FAILED TO WARP"));
}

TEST_F(ParkSimTest, AGroupSharesOneCarAndTheFirstToLeaveTakesIt)
{
    TrafficFlowCustomerVehicle* car = Sim()->RequestVehicle();
    ASSERT_NE(car, nullptr);
    car->GetTransform()->SetPosition({0.0f, 0.0f, -35.0f});
    Sim()->StartCoroutine(Sim()->SpawnCustomersFromVehicle(car, 3, false));
    // 0.3 s before the first and between each.
    RunPark(0.25f);
    EXPECT_TRUE(Customers(true).empty());
    RunPark(1.0f);
    const std::vector<Customer*> group = Customers(true);
    ASSERT_EQ(group.size(), 3u);
    EXPECT_EQ(car->GetCustomersInVehicle().size(), 3u);
    for (Customer* customer : group)
        EXPECT_EQ(customer->GetTrafficFlowVehicle(), car);

    // Whoever leaves first sends the car off; the others then leave on foot.
    ASSERT_TRUE(RunParkUntil([&] { return car->HasLeftParkingSpot(); }, 200.0f));
    for (Customer* customer : Customers(true))
        EXPECT_NE(customer->GetTrafficFlowVehicle(), car);
    Sim()->DespawnVehicle(car);
    ExpectEveryoneGoesHome(200.0f);
    int byCar = 0;
    for (Customer* customer : group)
    {
        const auto& history = GetStateHistory().at(customer);
        byCar += std::count(history.begin(), history.end(), State::WalkToCar) > 0 ? 1 : 0;
    }
    EXPECT_EQ(byCar, 1);
}

// ---- turned away and refused customers -----------------------------------------------------------------

struct AngryEmojiCase
{
    const char* m_Name;
    bool m_Enabled;
    float m_Chance;
};

class TurnedAwayTest : public ParkSimTest, public ::testing::WithParamInterface<AngryEmojiCase>
{
};

// Whether or not the angry emoji shows, a turned-away customer moves on and goes home.
TEST_P(TurnedAwayTest, TurnedAwayCustomersMoveOnAndReturnToThePool)
{
    EmojiData* angry = Sim()->GetEmojiDataByID("park_angry");
    ASSERT_NE(angry, nullptr);
    EXPECT_TRUE(angry->m_IsEnabled) << "the tuning switches it on";
    angry->m_IsEnabled = GetParam().m_Enabled;
    angry->m_Chance = GetParam().m_Chance;

    RunBusyPark(120.0f);
    int turnedAway = 0;
    for (const std::string& stand : kStands)
    {
        EXPECT_EQ(Sim()->GetTurnedAwayCount(stand), Rejected(stand, false)) << stand;
        turnedAway += Sim()->GetTurnedAwayCount(stand);
    }
    EXPECT_GT(turnedAway, 0) << "the busy park turned nobody away";
    ExpectEveryoneGoesHome(240.0f);
}

INSTANTIATE_TEST_SUITE_P(AngryEmoji, TurnedAwayTest,
                         ::testing::Values(AngryEmojiCase{"Shown", true, 1.0f},
                                           AngryEmojiCase{"Disabled", false, 1.0f},
                                           AngryEmojiCase{"ChanceMissed", true, 0.0f}),
                         [](const ::testing::TestParamInfo<AngryEmojiCase>& param)
                         { return std::string(param.param.m_Name); });

TEST_F(ParkSimTest, ARefusedServiceFreesTheHeadOfTheLineAndTheCustomerLeaves)
{
    // The SDK refuses every service at the last stand: nothing is earned there.
    RunScript(R"(from qsdk import runtime
_original = runtime.FUNCTIONS["CommandStationTransaction"]
def _refusing(station_id, index, is_bus, is_special, count):
    if station_id == "SimStandC":
        return {"Currencies_Delta": {"Regular": 0}}
    return _original(station_id, index, is_bus, is_special, count)
runtime.FUNCTIONS["CommandStationTransaction"] = _refusing
)");
    // Without the angry emoji as well: the refusal alone must move the customer on.
    Sim()->GetEmojiDataByID("park_angry")->m_IsEnabled = false;

    Arrivals().SetInterval(3.0f);
    Arrivals().SetEnabled(true);
    ASSERT_TRUE(RunPark(150.0f));
    EXPECT_GT(Rejected("SimStandC", true), 0);
    EXPECT_EQ(Sim()->GetTurnedAwayCount("SimStandC"),
              Rejected("SimStandC", true) + Rejected("SimStandC", false));
    for (const auto& record : Bus().Records<GameEvents::CostomerActionAtStation>())
        EXPECT_NE(record.m_Station.Get()->StationID(), "SimStandC")
            << "a refused service was announced as paid";
    ExpectEveryoneGoesHome(240.0f);
    for (const auto& line : FindStation("SimStandC", 0)->GetLines())
        EXPECT_EQ(line.Get()->GetNumOfPeopleInLineAndMovingToLine(), 0);
}

TEST_F(ParkSimTest, ACustomerWhoseKindHasNoUnlockedStationLeavesInsteadOfWaiting)
{
    Customer* customer = Sim()->GetCustomerFromPool(CustomerType::Normal);
    ASSERT_NE(customer, nullptr);
    // No special station on this map: an alien has nowhere to go.
    customer->Init(CustomerType::Alien, nullptr, nullptr);
    ASSERT_TRUE(RunParkUntil([&] { return !customer->GetGameObject()->GetActiveSelf(); }, 60.0f));
    EXPECT_TRUE(Logged("no unlocked station takes Alien customers"));
    EXPECT_EQ(GetStateHistory().at(customer).back(), State::WalkOffScreen);
    EXPECT_EQ(Sim()->GetNumberCustomersAvailable(), PoolSize());
    EXPECT_EQ(GetBookings(), 0);
}

// ---- the harness ---------------------------------------------------------------------------------------

// The harness's line check: a place held with no customer by design (as staff hold their resting places
// and staff-room spots) passes; an entry whose customer was destroyed is still reported.
TEST_F(ParkSimTest, TheLineCheckPassesStaffPlaceholdersButNotACustomerThatIsGone)
{
    Line* line = FindStation("SimStandA", 0)->GetLines().front().Get();
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(CheckInvariants(), "");
    line->AddCustomerToLine(nullptr, {});
    EXPECT_EQ(CheckInvariants(), "") << "a staff placeholder is no customer that is gone";

    Customer* customer = Sim()->GetCustomerFromPool(CustomerType::Normal);
    ASSERT_NE(customer, nullptr);
    ASSERT_TRUE(customer->GetGameObject()->GetActiveSelf());
    line->AddCustomerToLine(customer, {});
    customer->SetLine(line);
    ASSERT_EQ(CheckInvariants(), "");
    Engine::DestroyImmediate(customer->GetGameObject());
    EXPECT_EQ(CheckInvariants(), "a line of SimStandA holds a customer that is gone");
}

// ---- the simulation manager --------------------------------------------------------------------------

TEST_F(ParkSimTest, TheRegistryHoldsOnlyStationsOfTheMapsTuning)
{
    std::set<std::string> registered;
    for (const auto& entry : Sim()->GetAllStations())
        registered.insert(entry.Get()->StationID());
    EXPECT_EQ(registered, (std::set<std::string>{"SimStandA", "SimStandB", "SimStandC", "ParkingLot"}));
    // The concession stand stands in the scene's list but not in the map's tuning.
    EXPECT_EQ(Sim()->GetStationsById("ConcessionsStand"), nullptr);
    EXPECT_EQ(Sim()->GetStationById("SimStandA", 0), FindStation("SimStandA", 0));
    EXPECT_EQ(Sim()->GetStationById("SimStandA", 1), nullptr);

    std::vector<Engine::WeakRef<Station>> list;
    Sim()->GetStations(list, CustomerType::Normal);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list.front().Get(), FindStation("SimStandA", 0)) << "registry order";
    Sim()->GetStations(list, CustomerType::Fantasy);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(Sim()->GetTicketBooth(), nullptr) << "the first station is no ticket booth";
    EXPECT_EQ(Sim()->GetRandomBillboardPoster(), nullptr);
}

// A manager set up on the station lists a test gives it (the scene's manager goes first; pools,
// parking lot and markers are left out).
SimManager* ManagerOnLists(const std::function<void(SimManager&)>& lists)
{
    Engine::DestroyImmediate(SimManager::Instance()->GetGameObject());
    Engine::GameObject* object = Engine::GameObject::Create("HandMadeSimManager");
    object->SetActive(false);
    auto* sim = object->AddComponent<SimManager>();
    lists(*sim);
    object->SetActive(true);
    return sim;
}

TEST_F(ParkSimTest, InstanceIndexesAreKeptInPlaceWithHolesAndBadLookupsAreLogged)
{
    Station* first = FindStation("SimStandA", 0);
    Station* third = DormantStation<Station>("SimStandA", 2);
    // The third instance is registered before the first.
    SimManager* sim = ManagerOnLists(
        [&](SimManager& lists)
        {
            lists.m_Stations.emplace_back(third);
            lists.m_Stations.emplace_back(first);
        });
    ASSERT_EQ(SimManager::Instance(), sim);
    const std::vector<Engine::WeakRef<Station>>* instances = sim->GetStationsById("SimStandA");
    ASSERT_NE(instances, nullptr);
    ASSERT_EQ(instances->size(), 3u);
    EXPECT_EQ((*instances)[0].Get(), first);
    EXPECT_EQ((*instances)[1].Get(), nullptr);
    EXPECT_EQ((*instances)[2].Get(), third);
    EXPECT_EQ(sim->GetStationById("SimStandA", 2), third);

    Engine::LogCapture log;
    EXPECT_EQ(sim->GetStationById("SimStandA", 1), nullptr);
    EXPECT_TRUE(log.GetLines().empty()) << "a hole in the list is no error";
    EXPECT_EQ(sim->GetStationById("SimStandA", 3), nullptr);
    EXPECT_EQ(sim->GetStationById("Nowhere", 0), nullptr);
    EXPECT_EQ(sim->GetStationsById("Nowhere"), nullptr);
    std::vector<std::string> lines;
    for (const Engine::LogLine& line : log.GetLines())
        lines.push_back(line.Text);
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "The index : 3is greater then the number of stations in list. Station Id is: SimStandA",
                  "Station: Nowhere does not exist in AllStations dictionary",
                  "Station: Nowhere does not exist in AllStations dictionary"}));
}

// Every list holds a station "ParkingLot" 5 and a decoy "ParkingLot" 6; the single stations (the scene's
// parking lot at index 0, the staff room, the drive-in ticket booth and the drive-thru) stand at other
// indexes and are matched by the id alone. One station stands in two lists and is told twice.
TEST_F(ParkSimTest, AnAssignmentReachesEveryMatchingStationInSearchOrder)
{
    SimManager* sim = Sim();
    TrafficFlowParkingLot* lot = Lot();
    ASSERT_EQ(lot->StationIndex(), 0);
    std::vector<std::pair<std::string, Station*>> named{{"ParkingLot", lot}};
    std::vector<Station*> decoys;
    const auto listed = [&]<class T>(std::vector<Engine::WeakRef<T>>& list, const std::string& name)
    {
        T* station = DormantStation<T>("ParkingLot", 5);
        T* decoy = DormantStation<T>("ParkingLot", 6);
        list.emplace_back(decoy);
        list.emplace_back(station);
        named.emplace_back(name, station);
        decoys.push_back(decoy);
        return station;
    };
    Station* regular = listed(sim->m_Stations, "Stations");
    listed(sim->m_Theaters, "Theaters");
    listed(sim->m_PostTheaterStations, "PostTheaterStations");
    listed(sim->m_DriveIns, "DriveIns");
    listed(sim->m_NonInteractiveStations, "NonInteractiveStations");
    sim->m_NonInteractiveStations.emplace_back(regular);
    listed(sim->m_Teleporters, "Teleporters");
    listed(sim->m_SpecialTheaters, "SpecialTheaters");
    listed(sim->m_SpecialStations, "SpecialStations");
    Station* staffRoom = DormantStation<Station>("ParkingLot", 9);
    sim->m_StaffRoom = staffRoom;
    DriveInTicketBooth* booth = DormantStation<DriveInTicketBooth>("ParkingLot", 8);
    sim->m_DriveInTicketBooth = booth;
    DriveThru* driveThru = DormantStation<DriveThru>("ParkingLot", 7);
    sim->m_DriveThru = driveThru;
    named.emplace_back("StaffRoom", staffRoom);
    named.emplace_back("DriveInTicketBooth", booth);
    named.emplace_back("DriveThru", driveThru);

    // Each told station re-reads its stats, which raises the duration record once.
    std::vector<std::string> told;
    auto handle = EventManager::AddListener<GameEvents::StationActionDurationChanged>(
        EventManager::EventDelegate<GameEvents::StationActionDurationChanged>(
            [&](const GameEvents::StationActionDurationChanged&)
            {
                for (const auto& [name, station] : named)
                    if (station->GetManagerID() == "mgr_test" &&
                        std::find(told.begin(), told.end(), name) == told.end())
                    {
                        told.push_back(name);
                        return;
                    }
                told.push_back("(again)");
            }));
    sim->AssignManager("ParkingLot", 5, "mgr_test");
    EventManager::RemoveListener(handle);

    EXPECT_EQ(told, (std::vector<std::string>{"Stations", "Theaters", "PostTheaterStations", "StaffRoom",
                                              "ParkingLot", "DriveIns", "NonInteractiveStations", "(again)",
                                              "Teleporters", "SpecialTheaters", "SpecialStations",
                                              "DriveInTicketBooth", "DriveThru"}));
    for (const Station* decoy : decoys)
        EXPECT_EQ(decoy->GetManagerID(), "") << decoy->GetName() << " stands at another index";

    sim->AssignManager("ParkingLot", 5, "");
    for (const auto& [name, station] : named)
        EXPECT_EQ(station->GetManagerID(), "") << name << " keeps its manager";
    sim->AssignManager("Nowhere", 5, "mgr_test");
    EXPECT_EQ(lot->GetManagerID(), "");
}

TEST_F(ParkSimTest, GroupSizesFollowThePeoplePerCarTableWhenEnoughCustomersWait)
{
    const auto& odds = Sim()->GetOdds();
    ASSERT_EQ(odds.size(), 3u);
    EXPECT_EQ(odds[2].People, 3);
    EXPECT_EQ(odds[2].Odds, 20);

    // 40 waiting, largest group 3: with 10 free places 37 >= 11 draws a group; with 38 it is 1.
    Lot()->SetTotalNumberOfAvailableParkingsSpots(10);
    std::map<int, int> sizes;
    for (int i = 0; i < 1000; ++i)
        ++sizes[Sim()->CalculateNumberOfCustomersInVehicle()];
    EXPECT_EQ(sizes.size(), 3u);
    EXPECT_NEAR(sizes[1], 500, 60);
    EXPECT_NEAR(sizes[2], 300, 60);
    EXPECT_NEAR(sizes[3], 200, 60);

    Lot()->SetTotalNumberOfAvailableParkingsSpots(38);
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(Sim()->CalculateNumberOfCustomersInVehicle(), 1);
}

TEST_F(ParkSimTest, TheVIPTimerRunsOnlyWhileNothingElseIsOnItsWay)
{
    ASSERT_NE(Sim()->GetVIP(), nullptr) << "the map's VIP template was not loaded";
    EXPECT_FALSE(Sim()->GetVIP()->GetActiveSelf());
    // Drawn at set-up in whole seconds from [30, 60); one frame has run since.
    const float drawn = Sim()->GetVIPSpawnTimer();
    const float whole = std::round(drawn + GetWorldOptions().m_Step);
    EXPECT_NEAR(drawn + GetWorldOptions().m_Step, whole, 0.001f);
    EXPECT_GE(whole, 30.0f);
    EXPECT_LT(whole, 60.0f);

    RunPark(5.0f);
    EXPECT_NEAR(Sim()->GetVIPSpawnTimer(), drawn - 5.0f, 0.1f);

    // With the bus queued at the parking lot the timer holds its value.
    Lot()->SpawnBus();
    const float held = Sim()->GetVIPSpawnTimer();
    RunPark(5.0f);
    EXPECT_EQ(Sim()->GetVIPSpawnTimer(), held);
    Lot()->ClearNextSpawn();

    // At 0 the parking lot is told to bring the VIP and a new interval is drawn.
    ASSERT_TRUE(RunParkUntil([&] { return Lot()->IsNextSpawnVIP(); }, held + 1.0f));
    EXPECT_GE(Sim()->GetVIPSpawnTimer(), 29.0f);
    EXPECT_LT(Sim()->GetVIPSpawnTimer(), 60.0f);
}

// The VIP timer runs at the managers' spawn rate: as the SDK gives it at set-up ("GetActiveVIPPowers"),
// then as each GameEvents::ManagersDataChanged carries it (1 when built without one).
TEST_F(ParkSimTest, TheVIPTimerRunsAtTheManagersSpawnRate)
{
    EXPECT_EQ(Sim()->GetVIPSpawnMultiplier(), 1.0f) << "no VIP power is active";
    EventManager::Raise(GameEvents::ManagersDataChanged(2.0));
    EXPECT_EQ(Sim()->GetVIPSpawnMultiplier(), 2.0f);
    float before = Sim()->GetVIPSpawnTimer();
    RunPark(5.0f);
    EXPECT_NEAR(Sim()->GetVIPSpawnTimer(), before - 10.0f, 0.1f) << "5 s at twice the rate";

    EventManager::Raise(GameEvents::ManagersDataChanged(0.5));
    before = Sim()->GetVIPSpawnTimer();
    RunPark(4.0f);
    EXPECT_NEAR(Sim()->GetVIPSpawnTimer(), before - 2.0f, 0.1f) << "4 s at half the rate";
    EventManager::Raise(GameEvents::ManagersDataChanged());
    EXPECT_EQ(Sim()->GetVIPSpawnMultiplier(), 1.0f);

    // A map loaded while a VIP power is active starts at its rate.
    RunScript(R"(from qsdk import runtime
runtime.FUNCTIONS["GetActiveVIPPowers"] = lambda: {"SpawnRate": 3.0}
)");
    ASSERT_TRUE(Engine::SceneManager::LoadScene(GetWorldOptions().m_Scene).IsValid());
    RunFrames(1);
    ASSERT_NE(Sim(), nullptr);
    EXPECT_EQ(Sim()->GetVIPSpawnMultiplier(), 3.0f);
}

TEST_F(ParkSimTest, TheBusComesWhenItsTimerElapsedAndTheActsAllowIt)
{
    TrafficFlowBus* bus = Sim()->GetTrafficFlowBus();
    ASSERT_NE(bus, nullptr) << "the map's bus template was not loaded";
    EXPECT_FALSE(Sim()->IsBusActive());
    ASSERT_TRUE(Sim()->GetBusSpawnTimer().has_value());

    bool unlocked = false;
    SimManager::GetServices().IsActsEnabled = [] { return true; };
    SimManager::GetServices().IsBusServiceUnlocked = [&] { return unlocked; };

    RunPark(1.0f);
    EXPECT_FALSE(Lot()->IsNextSpawnBus()) << "the interval of 120 s has not passed";
    MoveServerTime(121);
    RunPark(1.0f);
    EXPECT_FALSE(Lot()->IsNextSpawnBus()) << "the acts have not unlocked the bus service";
    EXPECT_TRUE(Sim()->GetBusSpawnTimer().has_value());

    unlocked = true;
    RunPark(0.1f);
    EXPECT_TRUE(Lot()->IsNextSpawnBus());
    EXPECT_FALSE(Sim()->GetBusSpawnTimer().has_value()) << "a new timer starts when the bus has left";
    Sim()->OnBusComplete();
    EXPECT_TRUE(Sim()->GetBusSpawnTimer().has_value());
}

TEST_F(ParkSimTest, TipsFollowTheirConditions)
{
    struct Case
    {
        const char* m_Tip;
        const char* m_Context;
        bool m_Allowed;
    };
    const Case cases[] = {
        {"TipAlways", "HUD", true},     {"TipOnHud", "HUD", true},       {"TipOnHud", "Shop", false},
        {"TipMalformed", "HUD", false}, {"TipNotANumber", "HUD", false}, {"TipOtherKind", "HUD", true},
        {"TipUnknown", "HUD", false},   {"TipStandBFull", "HUD", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Sim()->CanTriggerTip(c.m_Tip, c.m_Context), c.m_Allowed)
            << c.m_Tip << " in " << c.m_Context;

    // Three customers turned away at stand B make its tip show; buying or upgrading the stand resets it.
    Sim()->AddToTurnedAway("SimStandB");
    Sim()->AddToTurnedAway("SimStandB");
    EXPECT_FALSE(Sim()->CanTriggerTip("TipStandBFull", "HUD"));
    Sim()->AddToTurnedAway("SimStandB");
    EXPECT_EQ(Sim()->GetTurnedAwayCount("SimStandB"), 3);
    EXPECT_TRUE(Sim()->CanTriggerTip("TipStandBFull", "HUD"));
    GameEvents::UpdateStationEvent upgraded;
    upgraded.m_StationId = "SimStandB";
    EventManager::Raise(upgraded, "SimStandB");
    EXPECT_EQ(Sim()->GetTurnedAwayCount("SimStandB"), 0);
    EXPECT_FALSE(Sim()->CanTriggerTip("TipStandBFull", "HUD"));
    EXPECT_EQ(Sim()->GetTurnedAwayCount("NeverSeen"), 0);
}

// A car whose set-up throws is never handed out: it goes back to its pool.
class ThrowingCar final : public TrafficFlowCustomerVehicle
{
public:
    void Init() override { throw std::runtime_error("broken car"); }
};

TEST_F(ParkSimTest, RequestVehicleNeverHandsOutACarWhoseSetUpThrew)
{
    Engine::ComponentRegistry::RegisterComponent<ThrowingCar>("ParkSimTest.ThrowingCar");
    Engine::GameObject* prefab = Engine::GameObject::Create("ThrowingCar");
    prefab->SetActive(false);
    auto* broken = prefab->AddComponent<ThrowingCar>();
    auto* pool = Engine::GameObject::Create("BrokenCars")->AddComponent<VehiclePool>();
    pool->m_PoolObjectPrefab = broken;
    pool->InitPool(2);
    ASSERT_EQ(pool->GetNumberOfAvailableObjects(), 2);
    Sim()->m_VehiclesPool = pool;

    // Both broken cars are tried in turn and each goes back; the pool never loses one.
    GameDebug::ClearLogs();
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(Sim()->RequestVehicle(), nullptr);
        EXPECT_EQ(pool->GetNumberOfAvailableObjects(), 2) << "the broken car went back to the pool";
    }
    for (ThrowingCar* car : pool->GetGameObject()->GetComponentsInChildren<ThrowingCar>(true))
        EXPECT_FALSE(car->GetGameObject()->GetActiveSelf());
    EXPECT_TRUE(
        ReportedError("Second exception caught which means it's likely the go is null or something inside "
                      "Init: True\\nbroken car"));

    Sim()->m_VehiclesPool = nullptr;
    EXPECT_EQ(Sim()->RequestVehicle(), nullptr);
    EXPECT_TRUE(ReportedError(
        "First exception caught which means it's likely the m_VehiclesPool is null or something "
        "inside RequestObject: False\\n"));
}

// A customer stepping out of a car or off a teleporter pad with no walkable ground within reach is
// reported and started all the same.
TEST_F(ParkSimTest, CustomersAppearingOffTheWalkableGroundAreReportedAndStillStart)
{
    GameDebug::ClearLogs();
    TrafficFlowCustomerVehicle* car = Sim()->RequestVehicle();
    ASSERT_NE(car, nullptr);
    car->GetTransform()->SetPosition({500.0f, 0.0f, 500.0f});
    Sim()->StartCoroutine(Sim()->SpawnCustomersFromVehicle(car, 1, true));
    std::vector<Customer*> out = Customers(true);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]->GetCurrentState(), State::WalkToEntrance);
    EXPECT_TRUE(ReportedError(Sim()->GetName() + " " + out[0]->GetName() +
                              " FAILED TO WARP !!!!!!!!!!!!!!!!!!!!!!!!!!!!! From Parking Lot"));

    Engine::GameObject* padObject = Engine::GameObject::Create("FarPad");
    padObject->GetTransform()->SetPosition({-500.0f, 0.0f, 500.0f});
    auto* pad = padObject->AddComponent<TeleporterPad>();
    Sim()->SpawnCustomersOnTeleporter(nullptr, pad);
    out = Customers(true);
    ASSERT_EQ(out.size(), 2u);
    Customer* teleported = out[0]->GetTrafficFlowVehicle() == car ? out[1] : out[0];
    EXPECT_EQ(teleported->GetCurrentState(), State::WalkToEntrance);
    EXPECT_TRUE(ReportedError(Sim()->GetName() + " " + teleported->GetName() +
                              " FAILED TO TELEPORT !!!!!!!!!!!!!!!!!!!!!!!!!!!!!"));
}

TEST_F(ParkSimTest, TheTutorialsHoldAtTheHeadOfALineEndsWithTheMapsManager)
{
    SimManager::GetServices().PauseSim = [] { return true; };
    Sim()->ListenForCustomersAtHeadOfLine();
    Sim()->ListenForCustomersAtHeadOfLine();
    Station* concessions = Find("ConcessionsStand")->GetComponent<Station>();
    Customer* first = Sim()->GetCustomerFromPool(CustomerType::Normal);
    Customer* second = Sim()->GetCustomerFromPool(CustomerType::Normal);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    EventManager::Raise(GameEvents::ReachedHeadOfLine(first, concessions));
    EXPECT_TRUE(first->IsPaused());
    Sim()->UnPauseCustomers();
    EXPECT_FALSE(first->IsPaused());
    // Held at most once per station.
    EventManager::Raise(GameEvents::ReachedHeadOfLine(first, concessions));
    EXPECT_FALSE(first->IsPaused());

    // The map's manager goes with its scene; so does its listener.
    Engine::DestroyImmediate(Sim()->GetGameObject());
    ASSERT_EQ(SimManager::Instance(), nullptr);
    EventManager::Raise(GameEvents::ReachedHeadOfLine(second, concessions));
    EXPECT_FALSE(second->IsPaused());
}

// A tutorial holds a customer at the head of its line (as SimManager's head-of-line hold does): the
// service waits, and starts the moment the customer is let go.
TEST_F(ParkSimTest, ACustomerHeldAtTheHeadOfItsLineIsServedTheMomentItIsLetGo)
{
    SimManager::GetServices().PauseSim = [] { return true; };
    auto hold = EventManager::AddListener<GameEvents::ReachedHeadOfLine>(
        EventManager::EventDelegate<GameEvents::ReachedHeadOfLine>(
            [](const GameEvents::ReachedHeadOfLine& e)
            {
                if (Customer* customer = e.m_Customer.Get())
                    customer->SetPaused(true);
            }));
    Customer* customer = SpawnCustomer();
    ASSERT_NE(customer, nullptr);
    customer->Init(CustomerType::Normal, nullptr, nullptr);
    ASSERT_TRUE(RunParkUntil([&] { return customer->IsPaused(); }, 60.0f));
    EventManager::RemoveListener(hold);
    const Line* line = customer->GetLine();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->IsHeadOfLine(customer));

    RunPark(10.0f);
    EXPECT_EQ(customer->GetCurrentState(), State::WaitInLine);
    EXPECT_FALSE(customer->IsActionTimerActive());
    EXPECT_EQ(GetBookings(), 0);

    customer->SetPaused(false);
    EXPECT_EQ(customer->GetCurrentState(), State::DoAction);
    EXPECT_TRUE(customer->IsActionTimerActive());
    EXPECT_TRUE(RunParkUntil([&] { return GetBookings() == 1; }, 10.0f));
}

// ---- the billboard detour ------------------------------------------------------------------------------

// A billboard beside the entrance path whose look never ends by itself (a test ends it as the billboard
// does, through the customer's OnStateComplete).
class BillboardTest : public ParkSimTest
{
protected:
    void SetUp() override
    {
        ParkSimTest::SetUp();
        if (HasFatalFailure())
            return;
        Engine::GameObject* board = Engine::GameObject::Create("Billboard");
        board->GetTransform()->SetPosition({-25.0f, 0.0f, -10.0f});
        Engine::GameObject* spot = Engine::GameObject::Create("LookAt");
        spot->GetTransform()->SetParent(board->GetTransform(), false);
        auto* waypoint = spot->AddComponent<Waypoint>();
        m_Poster = board->AddComponent<BillboardPoster>();
        m_Poster->m_lookAtWaypoint = waypoint;
        m_Poster->m_lookAtTimer = 1000.0f;
        Sim()->m_BillboardPosters.emplace_back(m_Poster);
        // Posters are shown once the collectibles tutorial is complete.
        SimManager::GetServices().IsCollectiblesTutorialComplete = [] { return true; };
        m_AtFourTenths = FirstDraw(0.4f, false);
        m_AtMostHalf = FirstDraw(0.5f, true) - 1;
    }

    // A Normal customer started at the entrance and walking to the first station of its itinerary.
    Customer* CustomerOnItsWay()
    {
        Customer* customer = SpawnCustomer();
        if (customer == nullptr)
            return nullptr;
        customer->Init(CustomerType::Normal, nullptr, nullptr);
        EXPECT_TRUE(RunParkUntil([&] { return customer->GetCurrentState() == State::WalkToStation; }, 30.0f));
        EXPECT_EQ(customer->GetRemainingStations().size(), 2u);
        return customer;
    }

    BillboardPoster* m_Poster = nullptr;
    // The first draw from 0.4 and the last up to 0.5 (the engine's draws step by 1 / (2^23 - 1), so
    // neither bound is drawn exactly).
    std::uint32_t m_AtFourTenths = 0;
    std::uint32_t m_AtMostHalf = 0;
};

enum class DrawFrom
{
    FourTenths,
    Half,
};

struct DetourCase
{
    const char* m_Name;
    DrawFrom m_From;
    int m_Offset;
    CustomerType m_Type;
    // The draw is made on arrival at the station's waypoint rather than on the way on after a service.
    bool m_OnArrival;
    bool m_Detour;
};

void PrintTo(const DetourCase& c, std::ostream* os)
{
    *os << c.m_Name;
}

class BillboardDetourTest : public BillboardTest, public ::testing::WithParamInterface<DetourCase>
{
};

// The draw made when a customer goes on to a station decides the detour: from 0.4 to 0.5, both
// included, for Normal customers, and never on arrival at the station's waypoint.
TEST_P(BillboardDetourTest, TheDrawOnTheWayToAStationDecidesTheDetour)
{
    const DetourCase& c = GetParam();
    Customer* customer = CustomerOnItsWay();
    ASSERT_NE(customer, nullptr);
    customer->SetCustomerType(c.m_Type);
    const std::uint32_t draw = static_cast<std::uint32_t>(
        static_cast<int>(c.m_From == DrawFrom::FourTenths ? m_AtFourTenths : m_AtMostHalf) + c.m_Offset);
    Engine::Random::SetState(StateDrawingNext(draw));
    if (c.m_OnArrival)
        customer->OnStateComplete();
    else
        customer->GetNextStation(false);
    EXPECT_EQ(customer->GetCurrentState() == State::MoveToBillboardPoster, c.m_Detour)
        << "draw " << ValueDrawnFrom(draw) << ", state " << static_cast<int>(customer->GetCurrentState());
}

// 419430 draws are 0.05.
INSTANTIATE_TEST_SUITE_P(
    Draws, BillboardDetourTest,
    ::testing::Values(
        DetourCase{"JustUnderFourTenths", DrawFrom::FourTenths, -1, CustomerType::Normal, false, false},
        DetourCase{"FirstDrawFromFourTenths", DrawFrom::FourTenths, 0, CustomerType::Normal, false, true},
        DetourCase{"Between", DrawFrom::FourTenths, 419430, CustomerType::Normal, false, true},
        DetourCase{"LastDrawNotOverHalf", DrawFrom::Half, 0, CustomerType::Normal, false, true},
        DetourCase{"JustOverHalf", DrawFrom::Half, 1, CustomerType::Normal, false, false},
        DetourCase{"AlienCustomer", DrawFrom::FourTenths, 419430, CustomerType::Alien, false, false},
        DetourCase{"FantasyCustomer", DrawFrom::FourTenths, 419430, CustomerType::Fantasy, false, false},
        DetourCase{"OnArrivalAtTheWaypoint", DrawFrom::FourTenths, 419430, CustomerType::Normal, true,
                   false}),
    [](const ::testing::TestParamInfo<DetourCase>& param) { return std::string(param.param.m_Name); });

// A customer looks at a billboard at most once per visit: after the look it goes on to the station it
// was heading for, whatever the next draw; on its next visit it may look again.
// The game's own service: a new player has not had the collectibles tutorial, so no poster is shown.
TEST_F(BillboardTest, NoBillboardIsLookedAtBeforeTheCollectiblesTutorial)
{
    SimManager::ResetServices();
    EXPECT_EQ(Sim()->GetRandomBillboardPoster(), nullptr);
    SimManager::GetServices().IsCollectiblesTutorialComplete = [] { return true; };
    EXPECT_EQ(Sim()->GetRandomBillboardPoster(), m_Poster);
}

TEST_F(BillboardTest, ACustomerLooksAtABillboardOncePerVisit)
{
    Customer* customer = CustomerOnItsWay();
    ASSERT_NE(customer, nullptr);
    Engine::Random::SetState(StateDrawingNext(m_AtFourTenths));
    customer->GetNextStation(false);
    ASSERT_EQ(customer->GetCurrentState(), State::MoveToBillboardPoster);
    Station* heading = customer->GetCurrentStation();
    ASSERT_NE(heading, nullptr);

    ASSERT_TRUE(
        RunParkUntil([&] { return customer->GetCurrentState() == State::LookingAtBillBoardPoster; }, 30.0f));
    EXPECT_EQ(m_Poster->GetNumberOfCustomersLooking(), 1);

    // The look ends; the next draw would take it to a billboard again.
    Engine::Random::SetState(StateDrawingNext(m_AtFourTenths));
    customer->OnStateComplete();
    EXPECT_NE(customer->GetCurrentState(), State::MoveToBillboardPoster);
    EXPECT_EQ(customer->GetCurrentStation(), heading);
    EXPECT_NE(customer->GetLine(), nullptr) << "on its way to the station's line";

    // The visit ends; the same pooled customer comes again.
    ASSERT_TRUE(RunParkUntil([&] { return !customer->GetGameObject()->GetActiveSelf(); }, 120.0f));
    std::vector<Customer*> others;
    Customer* again = nullptr;
    while (again != customer)
    {
        again = Pool()->RequestObject();
        ASSERT_NE(again, nullptr);
        if (again != customer)
            others.push_back(again);
    }
    for (Customer* other : others)
        Pool()->ReturnObject(other);
    ASSERT_TRUE(customer->Warp(ParkTest::ParkTestWorld::EntrancePosition(), 3.0f));
    customer->Init(CustomerType::Normal, nullptr, nullptr);
    ASSERT_TRUE(RunParkUntil([&] { return customer->GetCurrentState() == State::WalkToStation; }, 30.0f));
    Engine::Random::SetState(StateDrawingNext(m_AtFourTenths));
    customer->GetNextStation(false);
    EXPECT_EQ(customer->GetCurrentState(), State::MoveToBillboardPoster);
}

TEST_F(BillboardTest, LooksOfOneFrameEndTogetherOnTheFirstFrameTheirTimerReachesZero)
{
    Customer* first = CustomerOnItsWay();
    Customer* second = CustomerOnItsWay();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    m_Poster->m_lookAtTimer = 2.5f;
    m_Poster->AddNewCustomerLookingAtBillboard(first);
    m_Poster->AddNewCustomerLookingAtBillboard(second);
    // The frames the look lasts at the fixed frame time, the remaining time counted down as a float.
    int frames = 0;
    const float step = GetWorldOptions().m_Step;
    for (float left = 2.5f; left > 0.0f; left -= step)
        ++frames;
    ASSERT_GE(static_cast<float>(frames) * step, 2.5f - 1e-4f);
    RunFrames(frames - 1);
    EXPECT_EQ(m_Poster->GetNumberOfCustomersLooking(), 2) << "one frame before its timer reaches 0";
    RunFrames(1);
    EXPECT_EQ(m_Poster->GetNumberOfCustomersLooking(), 0) << "both end in the same frame";
}

// ---- a map whose tuning names a customer type that does not exist, no VIP and pool sizes of 0 ------------

class OddTuningTest : public ParkSimTest
{
protected:
    Options GetOptions() const override
    {
        Options options = ParkSimTest::GetOptions();
        options.m_Overlays.push_back(ParkTest::ParkSimMapFolder() + "/../ParkSimSpawnTable");
        return options;
    }
};

TEST_F(OddTuningTest, ASpawnTableKeyThatIsNoCustomerTypeIsReportedAndSkipped)
{
    const auto& table = Sim()->GetSpawnDict();
    ASSERT_EQ(table.count("Vehicle"), 1u);
    // The entries keep the order in which the SDK lists the keys.
    std::vector<std::pair<CustomerType, int>> vehicle = table.at("Vehicle");
    std::sort(vehicle.begin(), vehicle.end());
    const std::vector<std::pair<CustomerType, int>> expected{{CustomerType::Normal, 70},
                                                             {CustomerType::Alien, 10}};
    EXPECT_EQ(vehicle, expected);
    EXPECT_TRUE(Logged("\"Robot\""));

    // r in 1..70 gives Normal, 71..80 Alien, the rest (the skipped entry's share) Normal.
    std::map<CustomerType, int> drawn;
    for (int i = 0; i < 2000; ++i)
        ++drawn[Sim()->GetCustomerType("Vehicle")];
    EXPECT_EQ(drawn.size(), 2u);
    EXPECT_NEAR(drawn[CustomerType::Alien], 200, 50);
    EXPECT_EQ(Sim()->GetCustomerType("Teleporter"), CustomerType::Fantasy);
    EXPECT_EQ(Sim()->GetCustomerType("Balloon"), CustomerType::Normal);
    // No special pool on this map: an alien stepping out of a car is skipped, not made.
    EXPECT_FALSE(Sim()->CanSpawnCustomer(CustomerType::Alien));
    EXPECT_EQ(Sim()->GetCustomerFromPool(CustomerType::Alien), nullptr);
}

TEST_F(OddTuningTest, PoolSizesOfZeroKeepTheScenesDefaultSizes)
{
    // "MaxTotalPeople" and "MaxTotalCars" are 0 on this map; the scene's pools hold 8 and 4.
    EXPECT_EQ(PoolSize(), 8);
    EXPECT_EQ(Sim()->GetNumberCustomersAvailable(), 8);
    EXPECT_EQ(Sim()->m_VehiclesPool.Get()->GetNumberOfAvailableObjects(), 4);
}

TEST_F(OddTuningTest, TriggeringTheVIPOnAMapWithoutOneBringsNobody)
{
    ASSERT_EQ(Sim()->GetVIP(), nullptr);
    Sim()->TriggerVIP();
    EXPECT_FALSE(Lot()->IsNextSpawnVIP());
    EXPECT_FALSE(Sim()->IsVIPPaused());
    RunPark(120.0f);
    EXPECT_FALSE(Lot()->IsNextSpawnVIP()) << "the VIP timer does not run without a VIP";
}

// ---- a map whose VIP template is missing ----------------------------------------------------------------

// The park map with its VIP named "NoSuchVIP"; with the backup laid over it, the package holds the
// backup VIP template.
class MissingVIPTest : public ParkSimTest
{
protected:
    Options GetOptions() const override
    {
        Options options = ParkSimTest::GetOptions();
        options.m_Overlays.push_back(ParkTest::ParkSimMapFolder() + "/../ParkSimMissingVIP");
        if (m_WithBackup)
            options.m_Overlays.push_back(ParkTest::ParkSimMapFolder() + "/../ParkSimBackupVIP");
        return options;
    }

    void SetUp() override
    {
        // The error below may have been sent by an earlier test of this process.
        GameDebug::ClearLogs();
        ParkSimTest::SetUp();
    }

    // Made before set-up, so it hears the manager's set-up.
    Engine::LogCapture m_Log;
    bool m_WithBackup = false;
};

class BackupVIPTest : public MissingVIPTest
{
protected:
    BackupVIPTest() { m_WithBackup = true; }
};

TEST_F(BackupVIPTest, AMissingVIPTemplateFallsBackToTheBackupVIP)
{
    EXPECT_TRUE(m_Log.Contains(Engine::LogType::Log, "VIP not found, trying backup: NoSuchVIP"));
    ASSERT_NE(Sim()->GetVIP(), nullptr);
    EXPECT_EQ(Sim()->GetVIP()->GetName().rfind("map1vip", 0), 0u) << Sim()->GetVIP()->GetName();
    EXPECT_FALSE(ReportedError("VIP and backup VIP failed to load"));
}

TEST_F(MissingVIPTest, WithoutTheBackupEitherTheMapHasNoVIP)
{
    EXPECT_TRUE(m_Log.Contains(Engine::LogType::Log, "VIP not found, trying backup: NoSuchVIP"));
    EXPECT_TRUE(ReportedError("VIP and backup VIP failed to load, no VIP will spawn, definitely fix this"));
    EXPECT_EQ(Sim()->GetVIP(), nullptr);
    RunPark(70.0f);
    EXPECT_FALSE(Lot()->IsNextSpawnVIP()) << "the VIP timer does not run without a VIP";
}
} // namespace
