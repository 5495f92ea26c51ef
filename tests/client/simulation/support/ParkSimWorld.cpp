/*
 * Drives the park simulation in fixed steps and checks its bookkeeping after every frame. Each
 * pass of RunParkUntil ticks the arrival clock, runs a frame, advances the park time and calls
 * CheckInvariants, which compares lines, bookings, customer states and the pool with each other.
 * SetUp takes the pool size and served count as baselines, so the checks mean nothing before it
 * has finished. The arrival clock keeps its own time and its own list of parked cars, from which
 * it sets the lot's free places.
 */
#include "support/ParkSimWorld.h"

#include "simulation/CustomerPool.h"
#include "simulation/SimManager.h"
#include "simulation/traffic/TrafficFlowCustomerVehicle.h"
#include "simulation/traffic/TrafficFlowParkingLot.h"
#include "stations/Line.h"
#include "stations/Station.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Map.h"

#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"

#include <algorithm>

namespace ParkTest
{
namespace
{
const char* StateName(Customer::CustomerState state)
{
    // The names are indexed by the enumerator's value, so they must stay in the order of
    // CustomerState; a value past the end gives "?".
    static const char* const names[] = {"WalkToEntrance", "WalkToStation", "StationBehaviour", "MoveToLine",
                                        "JoinLine", "WaitInLine", "DoAction", "LeaveBuilding", "WalkToCar",
                                        "WalkToTeleporter", "WalkOffScreen", "Despawn", "MoveToBillboardPoster",
                                        "LookingAtBillBoardPoster", "MoveToSpecialDisplay"};
    const auto index = static_cast<std::size_t>(state);
    return index < std::size(names) ? names[index] : "?";
}
} // namespace

std::string ParkSimMapFolder()
{
    return std::string(MARQUEE_SOURCE_DIR) + "/tests/client/simulation/ParkSimMap";
}

std::string ParkSimBenchMapFolder()
{
    return std::string(MARQUEE_SOURCE_DIR) + "/bench/client/simulation/ParkSimBenchMap";
}

// ---- arrivals ----------------------------------------------------------------------------------------

void ArrivalClock::Tick(float deltaTime)
{
    m_Time += deltaTime;
    SimManager* sim = SimManager::Instance();
    TrafficFlowParkingLot* lot = sim != nullptr ? sim->GetTrafficFlowParkingLot() : nullptr;
    if (sim == nullptr || lot == nullptr)
        return;

    // Cars sent off by their group (or that brought nobody) drive away and free their place.
    std::erase_if(m_Parked,
                  [&](const ParkedCar& parked)
                  {
                      TrafficFlowCustomerVehicle* car = parked.m_Car.Get();
                      // The car object is gone, so only its entry is dropped, which frees the
                      // place.
                      if (car == nullptr)
                          return true;
                      // A car starts with an empty group while its customers are still being
                      // spawned, so emptiness counts only after five seconds.
                      const bool empty = car->GetCustomersInVehicle().empty() && m_Time - parked.m_Since > 5.0f;
                      if (!car->HasLeftParkingSpot() && !empty)
                          return false;
                      // The predicate runs exactly once for each entry, so despawning here happens
                      // once for each car.
                      sim->DespawnVehicle(car);
                      return true;
                  });
    // Set before the enabled check, so cars already parked still leave and free their places after
    // arrivals are switched off. With 8 places and 3 parked cars, 5 are free.
    lot->SetTotalNumberOfAvailableParkingsSpots(m_Spots - static_cast<int>(m_Parked.size()));

    if (!m_Enabled)
        return;
    // The timer starts at zero, so the first enabled tick brings a car at once.
    m_Timer -= deltaTime;
    if (m_Timer > 0.0f)
        return;
    // Restarted before the lot is checked, so a full lot skips this arrival and the next try comes
    // a whole interval later.
    m_Timer = m_Interval;
    if (lot->GetTotalNumberOfAvailableParkingsSpots() > 0)
        Arrive(*sim, *lot);
}

void ArrivalClock::Arrive(SimManager& sim, TrafficFlowParkingLot& lot)
{
    TrafficFlowCustomerVehicle* car = sim.RequestVehicle();
    if (car == nullptr)
        return;
    // Places side by side along the lot.
    const int place = m_Arrived % std::max(1, m_Spots);
    const Engine::Vector3 lotPosition = lot.GetTransform()->GetPosition();
    // With 8 places, the cars stand from 14 units left of the lot's position to 14 units right, 4
    // apart; the ninth arrival takes the first place again.
    car->GetTransform()->SetPosition({lotPosition.x - 14.0f + 4.0f * static_cast<float>(place), 0.0f, lotPosition.z});
    // Clears any group the car still carries, since Tick judges it by its customer list.
    car->SetCustomersInVehicle({});
    m_Parked.push_back({car, m_Time});
    ++m_Arrived;
    lot.SetTotalNumberOfAvailableParkingsSpots(m_Spots - static_cast<int>(m_Parked.size()));
    sim.StartCoroutine(sim.SpawnCustomersFromVehicle(car, -1, false));
}

// ---- the world ---------------------------------------------------------------------------------------

ParkTestWorld::Options ParkSimWorld::GetOptions() const
{
    Options options;
    options.m_Overlays = {StationTestMapFolder(), ParkSimMapFolder()};
    options.m_Map = "Map_ParkSim";
    options.m_Scene = "ParkSimMap";
    // A thirtieth of a second of game time for each frame; the 90-second state bound is thus about
    // 2700 frames.
    options.m_Step = 1.0f / 30.0f;
    return options;
}

void ParkSimWorld::SetUp()
{
    // Added before the world is built, so that warnings and errors from loading the map are
    // collected too.
    m_LogListener = Engine::Debug::AddLogListener(
        [this](const std::string& text, const std::string&, Engine::LogType type)
        {
            if (type != Engine::LogType::Log)
                m_Problems.push_back(text);
        });
    ParkTestWorld::SetUp();
    if (HasFatalFailure())
        return;
    Bus().Record<GameEvents::CostomerActionAtStation>();
    Bus().Record<GameEvents::CustomerRejected>();
    Bus().Record<GameEvents::CustomerSpawned>();
    ASSERT_NE(Sim(), nullptr) << "the park map has no simulation manager";
    ASSERT_NE(Pool(), nullptr) << "the park map has no customer pool";
    // Inactive customers are included, so this is the whole pool, the total that every later check
    // must reach.
    m_PoolSize = static_cast<int>(Customers(false).size());
    ASSERT_GT(m_PoolSize, 0);
    m_ServedAtStart = MapsTuning::CurrentMap()->NumberOfCustomersServed();
}

void ParkSimWorld::TearDown()
{
    // The listener writes to this fixture's members, so it goes first and messages from the
    // teardown are not recorded.
    Engine::Debug::RemoveLogListener(m_LogListener);
    ParkTestWorld::TearDown();
}

SimManager* ParkSimWorld::Sim() const
{
    return SimManager::Instance();
}

CustomerPool* ParkSimWorld::Pool() const
{
    Engine::GameObject* object = Find("Customers");
    return object != nullptr ? object->GetComponent<CustomerPool>() : nullptr;
}

std::vector<Customer*> ParkSimWorld::Customers(bool activeOnly) const
{
    std::vector<Customer*> customers;
    // The search includes inactive children, because customers waiting in the pool are inactive
    // objects. Without a pool the list is empty.
    if (CustomerPool* pool = Pool())
        for (Customer* customer : pool->GetGameObject()->GetComponentsInChildren<Customer>(true))
            if (!activeOnly || customer->GetGameObject()->GetActiveSelf())
                customers.push_back(customer);
    return customers;
}

int ParkSimWorld::GetBookings() const
{
    // The map's counter may not start at zero, so the baseline is taken off: 12 at set-up and 15
    // now give 3 bookings.
    return MapsTuning::CurrentMap()->NumberOfCustomersServed() - m_ServedAtStart;
}

bool ParkSimWorld::Logged(const std::string& fragment) const
{
    return std::any_of(m_Problems.begin(), m_Problems.end(),
                       [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
}

bool ParkSimWorld::RunPark(float seconds)
{
    // The condition never holds, so RunParkUntil returns false both when the time runs out and
    // when a rule breaks; the failure flag tells them apart. Any earlier failure in the test also
    // makes this false.
    return RunParkUntil([] { return false; }, seconds) || !HasFailure();
}

bool ParkSimWorld::RunParkUntil(const std::function<bool()>& condition, float maxSeconds)
{
    const float step = GetWorldOptions().m_Step;
    // Rounded up so that the run is never short: 0.05 s at a thirtieth of a second is 1.5 steps
    // and becomes 2 frames.
    const int frames = static_cast<int>(std::ceil(maxSeconds / step));
    for (int i = 0; i < frames; ++i)
    {
        // Tested before the frame, so a condition that already holds costs no game time; the last
        // frame's result is tested after the loop.
        if (condition())
            return true;
        m_Arrivals.Tick(step);
        RunFrames(1);
        m_Time += step;
        // The park time has already moved on, so the time reported is that of the end of the
        // broken frame.
        if (const std::string broken = CheckInvariants(); !broken.empty())
        {
            ADD_FAILURE() << "at " << m_Time << " s: " << broken;
            return false;
        }
    }
    return condition();
}

// Returns at the first broken rule, in the order lines, bookings, customers, pool. It also updates
// the watches and the state history, so it must run after every frame for the times and the
// history to be right.
std::string ParkSimWorld::CheckInvariants()
{
    SimManager* sim = Sim();
    if (sim == nullptr)
        return "the simulation manager is gone";

    // Lines: loads and membership.
    std::map<const Customer*, const Line*> lineOf;
    for (const auto& entry : sim->GetAllStations())
    {
        const Station* station = entry.Get();
        if (station == nullptr)
            continue;
        for (const auto& lineEntry : station->GetLines())
        {
            const Line* line = lineEntry.Get();
            if (line == nullptr)
                continue;
            // Customers still walking to the line count as well: with a maximum of 5, 4 standing
            // and 2 on their way break the rule.
            if (line->GetNumOfPeopleInLineAndMovingToLine() > line->GetMaxPerLine())
                return "a line of " + station->StationID() + " holds " +
                       std::to_string(line->GetNumOfPeopleInLineAndMovingToLine()) + " of at most " +
                       std::to_string(line->GetMaxPerLine());
            for (const Line::CustomerAction& action : line->GetCustomers())
            {
                const Customer* customer = action.GetCustomer();
                // Staff hold places with no customer by design (resting places, staff-room spots).
                if (customer == nullptr && action.IsPlaceholder())
                    continue;
                if (customer == nullptr)
                    return "a line of " + station->StationID() + " holds a customer that is gone";
                if (!customer->GetGameObject()->GetActiveSelf())
                    return "a line of " + station->StationID() + " holds " + customer->GetName() +
                           ", who is back in the pool";
                // The map covers the lines of all stations, so a second entry fails wherever it
                // is, even in the same line.
                if (!lineOf.emplace(customer, line).second)
                    return customer->GetName() + " is in two lines";
                if (customer->GetLine() != line)
                    return customer->GetName() + " stands in a line of " + station->StationID() +
                           " it does not name";
            }
        }
    }

    // Bookings against the served counter.
    const auto paid = static_cast<int>(Bus().Count<GameEvents::CostomerActionAtStation>()) + GetVehicleBookings();
    // Both sides count from set-up. If 7 customers paid singly and a car's group of 3 was booked
    // at once, the counter must have moved by 10.
    if (paid != GetBookings())
        return std::to_string(paid) + " paid services but the served counter moved by " +
               std::to_string(GetBookings());

    // No customer lost, none stuck.
    const std::vector<Customer*> all = Customers(false);
    int out = 0;
    for (const Customer* customer : all)
    {
        const bool active = customer->GetGameObject()->GetActiveSelf();
        // A customer seen for the first time gets an inactive watch, so its clock starts with this
        // frame.
        Watch& watch = m_Watches[customer];
        if (!active)
        {
            // Marks the stay as ended, so a customer that comes out of the pool again starts a new
            // clock even in the same state at the same station.
            watch.m_Active = false;
            continue;
        }
        ++out;
        const Customer::CustomerState state = customer->GetCurrentState();
        const Station* station = customer->GetCurrentStation();
        // A move to another station restarts the clock too, although the state is the same.
        if (!watch.m_Active || watch.m_State != state || watch.m_Station != station)
        {
            watch = {state, station, m_Time, true};
            std::vector<Customer::CustomerState>& history = m_History[customer];
            // The history grows only when the state changes, so a change of station alone adds
            // nothing. It runs on through the customer's later trips from the pool.
            if (history.empty() || history.back() != state)
                history.push_back(state);
        }
        else if (m_Time - watch.m_Since > StateBound)
        {
            return customer->GetName() + " has been in " + StateName(state) + " for " +
                   std::to_string(m_Time - watch.m_Since) + " s";
        }
    }
    // Each customer must be either out or waiting. In a pool of 40 with 12 out, 28 must be
    // available; 27 means one was lost, 29 that one is counted twice.
    if (out + sim->GetNumberCustomersAvailable() != m_PoolSize)
        return std::to_string(out) + " customers out and " + std::to_string(sim->GetNumberCustomersAvailable()) +
               " waiting, of a pool of " + std::to_string(m_PoolSize);
    return {};
}
} // namespace ParkTest
