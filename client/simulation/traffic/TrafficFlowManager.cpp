/*
 * Gathers the traffic paths and parking rows below its object, builds the ambient routes from them
 * and puts vehicles on the road. Initialize works in a fixed order: paths first, then the
 * entrances found among them, then one route per entrance. Most spawn methods get a vehicle from
 * SimManager, turn a stored route into live paths and pass both to StartVehicle. Underground cars
 * leave one at a time through a waiting list whose front is the car on its way out. The free
 * places above and below ground are added up for the parking counter.
 */
#include "simulation/traffic/TrafficFlowManager.h"

#include "Engine/Debug.h"
#include "core/Updater.h"
#include "simulation/ParkingCounter.h"
#include "simulation/SimManager.h"
#include "simulation/VIP.h"
#include "simulation/traffic/TrafficFlowAmbientVehicle.h"
#include "simulation/traffic/TrafficFlowAmbientWaterVehicle.h"
#include "simulation/traffic/TrafficFlowBus.h"
#include "simulation/traffic/TrafficFlowCurvedPath.h"
#include "simulation/traffic/TrafficFlowCustomerVehicle.h"
#include "simulation/traffic/TrafficFlowNode.h"
#include "simulation/traffic/TrafficFlowParkingRow.h"
#include "simulation/traffic/TrafficFlowPath.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Random.h"
#include "Engine/Transform.h"

#include <algorithm>
#include <string>

// Keeps the order and drops paths that no longer exist, so the result can be shorter than the
// stored route and its indices need not match. The raw pointers are meant for immediate use;
// routes are stored as weak references.
std::vector<TrafficFlowPath*> TrafficFlowManager::Resolve(const Route& route)
{
    std::vector<TrafficFlowPath*> paths;
    paths.reserve(route.size());
    for (const auto& entry : route)
        if (TrafficFlowPath* path = entry.Get())
            paths.push_back(path);
    return paths;
}

// ---- start and collection ------------------------------------------------------------------------------

void TrafficFlowManager::Start()
{
    Initialize();
}

void TrafficFlowManager::Initialize()
{
    // A second run would do harm: the entrance and route steps below append without clearing, so
    // each ambient route would appear twice.
    if (m_initialized)
        return;
    m_initialized = true;
    // The entrance steps read the list filled here, and the route steps read the entrances, so
    // this order has to stay.
    PopulateTrafficPathsList(false);
    UpdateParkingRows();
    UpdateAmbientTrafficPathEntrancesAndTimers();
    UpdateAmbientWaterPathEntrancesAndTimers();
    GenerateAmbientTrafficPaths();
    GenerateAmbientWaterPaths();
    SetTrafficPathsVisible(false);
}

namespace
{
int ChildCount(const Engine::WeakRef<Engine::GameObject>& container)
{
    const Engine::GameObject* object = container.Get();
    // A container that is unset or destroyed counts as having no children.
    return object != nullptr ? object->GetTransform()->GetChildCount() : 0;
}
} // namespace

void TrafficFlowManager::PopulateTrafficPathsList(bool forceUpdate)
{
    const int paths = ChildCount(m_trafficFlowPathsContainer);
    const int rows = ChildCount(m_trafficFlowParkingRowContainer);
    // The two child counts serve as a cheap test for change: going from 12 to 13 paths triggers a
    // new search, while equal counts with a filled list skip it. Replacing one child by another
    // leaves the counts equal, so such a change needs forceUpdate.
    if (!forceUpdate && paths == m_trafficPathChildCount && rows == m_parkingRowChildCount && m_initialized &&
        !m_allTrafficPaths.empty())
        return;
    m_allTrafficPaths.clear();
    m_allCurvedTrafficPaths.clear();
    for (TrafficFlowPath* path : GetGameObject()->GetComponentsInChildren<TrafficFlowPath>(true))
        m_allTrafficPaths.emplace_back(path);
    for (TrafficFlowCurvedPath* path : GetGameObject()->GetComponentsInChildren<TrafficFlowCurvedPath>(true))
        m_allCurvedTrafficPaths.emplace_back(path);
    // The counts are stored along with the refilled lists, so that the next call compares against
    // the state these lists were built from.
    m_trafficPathChildCount = paths;
    m_parkingRowChildCount = rows;
}

void TrafficFlowManager::UpdateParkingRows()
{
    // Rebuilt from nothing on each call, so repeated calls do not add a row twice.
    m_allParkingRows.clear();
    for (TrafficFlowParkingRow* row : GetGameObject()->GetComponentsInChildren<TrafficFlowParkingRow>(false))
        m_allParkingRows.emplace_back(row);
}

std::vector<TrafficFlowParkingRow*> TrafficFlowManager::GetAllParkingRows() const
{
    std::vector<TrafficFlowParkingRow*> rows;
    for (const auto& entry : m_allParkingRows)
        if (TrafficFlowParkingRow* row = entry.Get())
            rows.push_back(row);
    return rows;
}

void TrafficFlowManager::UpdateAmbientTrafficPathEntrancesAndTimers()
{
    for (TrafficFlowPath* path : Resolve(m_allTrafficPaths))
        if (path->GetTrafficPathType() == TrafficFlowPath::ETrafficPathType::AmbientPathEntrance)
        {
            // The entrance and its timer are added together, so the same index in both lists
            // belongs to the same path.
            m_ambientTrafficPathEntrances.emplace_back(path);
            m_ambientVehicleSpawnTimers.push_back(path->GetAmbientVehicleSpawnTimer());
        }
}

void TrafficFlowManager::UpdateAmbientWaterPathEntrancesAndTimers()
{
    for (TrafficFlowPath* path : Resolve(m_allTrafficPaths))
        if (path->GetTrafficPathType() == TrafficFlowPath::ETrafficPathType::AmbientWaterPathEntrance)
        {
            // Water entrances get their own pair of lists, with indices separate from those of the
            // road entrances.
            m_ambientWaterPathEntrances.emplace_back(path);
            m_ambientWaterVehicleSpawnTimers.push_back(path->GetAmbientVehicleSpawnTimer());
        }
}

TrafficFlowManager::Route TrafficFlowManager::BuildAmbientRoute(TrafficFlowPath* entrance)
{
    Route route;
    std::vector<const TrafficFlowPath*> seen;
    // Follows the links from the entrance until a path has no successor. Links A to B to C give
    // the route A, B, C.
    for (TrafficFlowPath* path = entrance; path != nullptr; path = path->GetLinkedPath())
    {
        // Links that form a ring would otherwise keep this loop running and the route growing
        // without end. With A to B to C and back to B, the route is A, B, C and the repeat is
        // logged.
        if (std::find(seen.begin(), seen.end(), path) != seen.end())
        {
            Engine::Debug::LogError("The ambient route from " + entrance->GetName() + " links back to " +
                                    path->GetName() + "; the route is cut before the repeat");
            break;
        }
        seen.push_back(path);
        route.emplace_back(path);
    }
    return route;
}

void TrafficFlowManager::GenerateAmbientTrafficPaths()
{
    for (TrafficFlowPath* entrance : Resolve(m_ambientTrafficPathEntrances))
        m_ambientPaths.push_back(BuildAmbientRoute(entrance));
}

void TrafficFlowManager::GenerateAmbientWaterPaths()
{
    for (TrafficFlowPath* entrance : Resolve(m_ambientWaterPathEntrances))
        m_ambientWaterPaths.push_back(BuildAmbientRoute(entrance));
}

void TrafficFlowManager::SetTrafficPathsVisible(bool visible)
{
    // Only the marker flag on the nodes changes; the paths stay usable for driving either way.
    // Initialize switches the markers off.
    m_pathsVisible = visible;
    for (TrafficFlowNode* node : GetGameObject()->GetComponentsInChildren<TrafficFlowNode>(true))
        node->m_displayMarker = visible;
}

// ---- spawning ------------------------------------------------------------------------------------------

std::vector<TrafficFlowPath*> TrafficFlowManager::GetPathToParkingLotEntrance() const
{
    std::vector<TrafficFlowPath*> route = Resolve(m_pathToParkingLot);
    // The test is made after resolving, so a parking route whose paths have all gone counts as
    // empty too, and the ticket check route takes its place.
    return route.empty() ? Resolve(m_pathToTicketCheck) : route;
}

void TrafficFlowManager::StartVehicle(TrafficFlowVehicle* vehicle, const std::vector<TrafficFlowPath*>& route,
                                      float progress, bool underground)
{
    // Both speeds are set before SpawnVehicle, so the vehicle has them when it is put on its
    // route.
    vehicle->SetSpeed(m_vehicleSpeed);
    vehicle->SetRotationSpeed(m_vehicleRotationSpeed);
    vehicle->SpawnVehicle(this, route, progress, underground);
}

void TrafficFlowManager::SpawnVehicle(float progressOverride)
{
    SimManager* sim = SimManager::Instance();
    TrafficFlowCustomerVehicle* car = sim != nullptr ? sim->RequestVehicle() : nullptr;
    // When no car is to be had, this arrival is dropped without a retry.
    if (car == nullptr)
        return;
    StartVehicle(car, GetPathToParkingLotEntrance(), progressOverride, false);
}

void TrafficFlowManager::SpawnUndergroundVehicle()
{
    SimManager* sim = SimManager::Instance();
    TrafficFlowCustomerVehicle* car = sim != nullptr ? sim->RequestVehicle() : nullptr;
    if (car == nullptr)
    {
        // With no car to send out, no later start would lower the count for this place, so it is
        // given free here.
        DecrementNumberOfOccupiedUndergroundParkingSpots();
        UpdateParkingCounterText();
        return;
    }
    // Entries of cars that no longer exist are removed before the size is tested. Otherwise a dead
    // entry at the front would make this car wait behind nothing.
    std::erase_if(m_undergroundParkedVehiclesWaitingToLeave,
                  [](const auto& entry) { return entry.Get() == nullptr; });
    m_undergroundParkedVehiclesWaitingToLeave.emplace_back(car);
    // The first car makes the size 1 and starts at once; a second one makes it 2 and waits until
    // SpawnNextUndergroundVehicle reaches it.
    if (m_undergroundParkedVehiclesWaitingToLeave.size() > 1)
    {
        // It waits its turn hidden; the count drops when it starts.
        car->GetGameObject()->SetActive(false);
        return;
    }
    StartVehicle(car, GetPathToExitParkingLotFromUndergroundParking(), 0.0f, true);
    // The count is lowered first and the counter text updated after it, because the text is
    // computed from the count.
    DecrementNumberOfOccupiedUndergroundParkingSpots();
    UpdateParkingCounterText();
}

void TrafficFlowManager::SpawnNextUndergroundVehicle()
{
    // The front entry is the car that was started last, so it is removed before the next one is
    // looked for. Call this when that car has cleared the way, as the next one starts immediately.
    if (!m_undergroundParkedVehiclesWaitingToLeave.empty())
        m_undergroundParkedVehiclesWaitingToLeave.erase(m_undergroundParkedVehiclesWaitingToLeave.begin());
    while (!m_undergroundParkedVehiclesWaitingToLeave.empty())
    {
        TrafficFlowCustomerVehicle* next = m_undergroundParkedVehiclesWaitingToLeave.front().Get();
        // Cars that vanished while waiting are skipped. The loop ends at the first live one, so a
        // call starts at most one car.
        if (next == nullptr)
        {
            m_undergroundParkedVehiclesWaitingToLeave.erase(
                m_undergroundParkedVehiclesWaitingToLeave.begin());
            continue;
        }
        // The car was hidden when it joined the list, so it has to be made active again before it
        // starts.
        next->GetGameObject()->SetActive(true);
        StartVehicle(next, GetPathToExitParkingLotFromUndergroundParking(), 0.0f, true);
        DecrementNumberOfOccupiedUndergroundParkingSpots();
        UpdateParkingCounterText();
        return;
    }
}

void TrafficFlowManager::SpawnVIPVehicle()
{
    SimManager* sim = SimManager::Instance();
    Engine::GameObject* vip = sim != nullptr ? sim->GetVIP() : nullptr;
    if (vip == nullptr)
        return;
    // The visitor object is switched on before its components are looked up and initialized.
    vip->SetActive(true);
    if (VIP* visitor = vip->GetComponent<VIP>())
        visitor->Init(Engine::Vector3::Zero());
    // The vehicle is part of the visitor's own object tree and is not requested separately;
    // without one, the visitor is still initialized but nothing drives.
    if (TrafficFlowVehicle* vehicle = vip->GetComponentInChildren<TrafficFlowVehicle>())
        StartVehicle(vehicle, GetPathToVipParking(), 0.0f, false);
}

void TrafficFlowManager::SpawnBusService()
{
    SimManager* sim = SimManager::Instance();
    TrafficFlowBus* bus = sim != nullptr ? sim->GetTrafficFlowBus() : nullptr;
    if (bus == nullptr)
        return;
    bus->GetGameObject()->SetActive(true);
    // The bus drives the same route as the VIP vehicle.
    StartVehicle(bus, GetPathToVipParking(), 0.0f, false);
}

void TrafficFlowManager::SpawnAmbientVehicle(int pathIndex)
{
    // The index is checked before a car is requested, so a bad one does not take a vehicle that
    // would then go unused.
    if (pathIndex < 0 || pathIndex >= static_cast<int>(m_ambientPaths.size()))
        return;
    SimManager* sim = SimManager::Instance();
    TrafficFlowVehicle* car = sim != nullptr ? sim->RequestAmbientVehicle() : nullptr;
    if (car == nullptr)
        return;
    StartVehicle(car, GetAmbientTrafficPath(pathIndex), 0.0f, false);
}

void TrafficFlowManager::SpawnAmbientWaterVehicle(int pathIndex)
{
    // Checked against the water routes and, as with the cars, before a boat is requested.
    if (pathIndex < 0 || pathIndex >= static_cast<int>(m_ambientWaterPaths.size()))
        return;
    SimManager* sim = SimManager::Instance();
    TrafficFlowVehicle* boat = sim != nullptr ? sim->RequestAmbientWaterVehicle() : nullptr;
    if (boat == nullptr)
        return;
    StartVehicle(boat, GetAmbientWaterPath(pathIndex), 0.0f, false);
}

void TrafficFlowManager::SpawnVehicleInParkingSpot(TrafficFlowVehicle* vehicle, bool leaveAfterParking)
{
    if (vehicle == nullptr)
        return;
    // StartVehicle is not used here, because the vehicle begins in a parking row and not on a
    // route; the speeds are therefore set directly.
    vehicle->SetSpeed(m_vehicleSpeed);
    vehicle->SetRotationSpeed(m_vehicleRotationSpeed);
    TrafficFlowParkingRow* row = GetParkingRowWithAvailableParkingSpot();
    // With no free place the vehicle is neither registered for updates nor placed, though its
    // speeds have been set.
    if (row == nullptr)
        return;
    Updater::Instance()->RegisterForUpdate(vehicle);
    vehicle->SpawnParkedVehicle(this, row);
    // Leaving comes after SpawnParkedVehicle, since the vehicle needs its place before it can
    // drive out of it.
    if (leaveAfterParking)
        vehicle->LeaveParkingSpotAndExitMap();
}

// ---- parking -------------------------------------------------------------------------------------------

TrafficFlowParkingRow* TrafficFlowManager::GetParkingRowWithAvailableParkingSpot() const
{
    std::vector<TrafficFlowParkingRow*> rows;
    // Rows that are gone or full are left out first, so the draw below cannot land on one of them.
    for (const auto& entry : m_allParkingRows)
        if (TrafficFlowParkingRow* row = entry.Get(); row != nullptr && row->HasAvailableParkingSpot())
            rows.push_back(row);
    if (rows.empty())
        return nullptr;
    // The draw is between rows, not places: a row with one free place is as likely as a row with
    // nine. It relies on the integer Range leaving out its upper bound, so three rows give index
    // 0, 1 or 2.
    return rows[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(rows.size())))];
}

int TrafficFlowManager::GetTotalNumberOfAvailableParkingSpots() const
{
    int total = 0;
    // Covers the parking rows only; underground places are counted separately and added in
    // UpdateParkingCounterText.
    for (const auto& entry : m_allParkingRows)
        if (const TrafficFlowParkingRow* row = entry.Get())
            total += row->GetNumberOfAvailableSpots();
    return total;
}

int TrafficFlowManager::GetTotalNumberOfParkingSpots() const
{
    int total = 0;
    // Taken and free places both count here, and rows that no longer exist add nothing.
    for (const auto& entry : m_allParkingRows)
        if (const TrafficFlowParkingRow* row = entry.Get())
            total += row->GetNumberOfParkingSpotsInRow();
    return total;
}

void TrafficFlowManager::IncrementNumberOfOccupiedUndergroundParkingSpots()
{
    ++m_numberOfOccupiedUndergroundParkingSpots;
}

void TrafficFlowManager::DecrementNumberOfOccupiedUndergroundParkingSpots()
{
    // The count must not go below zero, since the number of free underground places depends on it.
    // A departure with nothing taken is logged and leaves the count at 0.
    if (m_numberOfOccupiedUndergroundParkingSpots <= 0)
    {
        Engine::Debug::LogWarning(
            "A car left the underground parking while no place there was taken; the count stays 0");
        m_numberOfOccupiedUndergroundParkingSpots = 0;
        return;
    }
    --m_numberOfOccupiedUndergroundParkingSpots;
}

void TrafficFlowManager::SetNumberOfUndergroundParkingSpots(int spots)
{
    // A negative number of places is stored as 0.
    m_numberOfUndergroundParkingSpots = std::max(0, spots);
}

void TrafficFlowManager::UpdateParkingCounter(ParkingCounter* counter)
{
    m_parkingCounter = counter;
    // A newly attached counter is filled at once, so it does not wait for the next car to show a
    // number.
    UpdateParkingCounterText();
}

void TrafficFlowManager::UpdateParkingCounterText()
{
    // With 5 free places in the rows and 12 underground the sign shows 17. The sum is computed at
    // the time of the call, so whoever changes a count has to call this afterwards. Without a
    // counter nothing happens.
    if (ParkingCounter* counter = m_parkingCounter.Get())
        counter->UpdateParkingTotal(GetTotalNumberOfAvailableParkingSpots() +
                                    GetTotalNumberOfAvailableUndergroundParkingSpots());
}

// ---- ambient traffic -----------------------------------------------------------------------------------

std::vector<TrafficFlowPath*> TrafficFlowManager::GetAmbientTrafficPath(int index) const
{
    // An index outside the list gives an empty route instead of an error, so callers have to be
    // ready for one.
    if (index < 0 || index >= static_cast<int>(m_ambientPaths.size()))
        return {};
    // Resolved anew on each call, so paths removed since the route was built are left out.
    return Resolve(m_ambientPaths[static_cast<std::size_t>(index)]);
}

std::vector<TrafficFlowPath*> TrafficFlowManager::GetAmbientWaterPath(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_ambientWaterPaths.size()))
        return {};
    return Resolve(m_ambientWaterPaths[static_cast<std::size_t>(index)]);
}

float TrafficFlowManager::GetAmbientVehicleSpawnTimer(int index) const
{
    // The range is that of the entrances, not of the routes. An index outside it, like an entrance
    // that is gone, gives 1.
    if (index < 0 || index >= static_cast<int>(m_ambientTrafficPathEntrances.size()))
        return 1.0f;
    // The value is read from the path itself and not from the list filled at start, so a later
    // change on the path is seen.
    const TrafficFlowPath* path = m_ambientTrafficPathEntrances[static_cast<std::size_t>(index)].Get();
    return path != nullptr ? path->GetAmbientVehicleSpawnTimer() : 1.0f;
}

float TrafficFlowManager::GetAmbientWaterVehicleSpawnTimer(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_ambientWaterPathEntrances.size()))
        return 1.0f;
    // Same rule as for the road entrances: the path's present value, or 1 when the path is gone.
    const TrafficFlowPath* path = m_ambientWaterPathEntrances[static_cast<std::size_t>(index)].Get();
    return path != nullptr ? path->GetAmbientVehicleSpawnTimer() : 1.0f;
}

void TrafficFlowManager::RegisterType()
{
    // Containers, speeds and the fixed routes are registered as fields. The ambient routes are
    // not, because Initialize builds them from the links between the paths.
    Engine::ComponentRegistry::RegisterComponent<TrafficFlowManager>("TrafficFlowManager")
        .Field("m_trafficFlowPathsContainer", &TrafficFlowManager::m_trafficFlowPathsContainer)
        .Field("m_trafficFlowParkingRowContainer", &TrafficFlowManager::m_trafficFlowParkingRowContainer)
        .Field("m_pointsInPathFactor", &TrafficFlowManager::m_pointsInPathFactor)
        .Field("m_vehicleSpeed", &TrafficFlowManager::m_vehicleSpeed)
        .Field("m_vehicleRotationSpeed", &TrafficFlowManager::m_vehicleRotationSpeed)
        .Field("m_pathToParkingLot", &TrafficFlowManager::m_pathToParkingLot)
        .Field("m_pathToExitParkingLot", &TrafficFlowManager::m_pathToExitParkingLot)
        .Field("m_pathToUndergroundParkingLot", &TrafficFlowManager::m_pathToUndergroundParkingLot)
        .Field("m_pathToExitParkingLotFromUndergroundParking",
               &TrafficFlowManager::m_pathToExitParkingLotFromUndergroundParking)
        .Field("m_pathToVIPParking", &TrafficFlowManager::m_pathToVIPParking)
        .Field("m_pathToExitParkingLotFromVIPParking",
               &TrafficFlowManager::m_pathToExitParkingLotFromVIPParking)
        .Field("m_pathToExitMapFromAboveGroundParking",
               &TrafficFlowManager::m_pathToExitMapFromAboveGroundParking)
        .Field("m_pathToExitMapFromUndergroundParking",
               &TrafficFlowManager::m_pathToExitMapFromUndergroundParking)
        .Field("m_pathToTicketCheck", &TrafficFlowManager::m_pathToTicketCheck)
        .Field("m_pathNoTicketsToExit", &TrafficFlowManager::m_pathNoTicketsToExit)
        .Field("m_pathToTicketBoothCheck", &TrafficFlowManager::m_pathToTicketBoothCheck)
        .Field("m_pathTicketBoothFullToExit", &TrafficFlowManager::m_pathTicketBoothFullToExit)
        .Field("m_pathToTicketBooth", &TrafficFlowManager::m_pathToTicketBooth)
        .Field("m_pathFromTicketBoothToDriveThru", &TrafficFlowManager::m_pathFromTicketBoothToDriveThru)
        .Field("m_pathNoDriveThru", &TrafficFlowManager::m_pathNoDriveThru)
        .Field("m_pathToDriveThruOrder", &TrafficFlowManager::m_pathToDriveThruOrder)
        .Field("m_pathToDriveThruExit", &TrafficFlowManager::m_pathToDriveThruExit)
        .Field("m_pathDriveInAToExit", &TrafficFlowManager::m_pathDriveInAToExit)
        .Field("m_pathDriveInBToExit", &TrafficFlowManager::m_pathDriveInBToExit);
}
