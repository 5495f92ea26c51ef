/*
 * Runs a map's parking lot as a station: it times the arrivals, splits the capacity into
 * above-ground and underground places, and refills the lot and its entrance road after a load. The
 * vehicles, routes and parking rows belong to the traffic manager, which this class drives through
 * a weak reference tested before each use. Awake prepares the clocks and tuning and then calls
 * UpdateLevels, which sizes the underground park from what the rows leave over. After that
 * OnUpdate advances the arrival and ambient clocks each frame. The free-place queries combine the
 * manager's counts with the underground total kept here.
 */
#include "simulation/traffic/TrafficFlowParkingLot.h"

#include "Engine/Debug.h"
#include "boot/GameManager.h"
#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/ManagerEvents.h"
#include "core/Updater.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "simulation/HelicopterVIP.h"
#include "simulation/ParkingCounter.h"
#include "simulation/SimManager.h"
#include "simulation/traffic/TrafficFlowCustomerVehicle.h"
#include "simulation/traffic/TrafficFlowManager.h"
#include "simulation/traffic/TrafficFlowPath.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Map.h"

#include "Engine/GameObject.h"
#include "Engine/Random.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// A missing GameManager counts as boot not finished, so Awake then leaves the lot inert.
bool BootflowDone()
{
    const GameManager* manager = GameManager::Instance();
    return manager != nullptr && manager->BootflowComplete;
}
} // namespace

// ---- creation and destruction --------------------------------------------------------------------------

void TrafficFlowParkingLot::Awake()
{
    Station::Awake();
    // Leaving here keeps m_created false, and OnUpdate then does nothing beyond the base station's
    // update.
    if (!BootflowDone())
        return;
    m_created = true;
    // With both clocks at infinity the two time conditions in OnUpdate already hold, so the first
    // car comes on the first update that has a network and spawning switched on, with no initial
    // wait.
    m_timer = std::numeric_limits<float>::infinity();
    m_timerNoModifications = std::numeric_limits<float>::infinity();
    if (const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap())
    {
        const QSDK::JSONNode spawnType =
            GameManager::GetTuning("maps").Get({map->MapTuningID(), "vip", "spawnType"});
        m_VIPSpawnType = spawnType.IsNumber() ? static_cast<int>(spawnType.GetLong()) : 0;
    }
    m_handle = EventManager::AddListener(this, &TrafficFlowParkingLot::OnApplicationPaused);
    m_managersHandle = EventManager::AddListener(this, &TrafficFlowParkingLot::OnManagersDataUpdated);
    UpdateManagerArrivalTimeBoost();
    const TuningValue minimum("gameplay", {"cars", "MinSpawnTime"});
    if (!minimum.IsPresent())
        Engine::Debug::LogWarning(
            "\"gameplay\".\"cars\".\"MinSpawnTime\" is missing; the parking lot keeps " +
            std::to_string(m_minSpawnTime) + " s between arrivals");
    // The current value is passed as the fallback, so a missing tuning entry leaves the field as
    // it was.
    m_minSpawnTime = static_cast<float>(minimum.Number(m_minSpawnTime, TuningValue::SECONDS));
    if (TrafficFlowManager* manager = m_trafficFlowManager.Get())
    {
        // Both speeds fall back to what the manager already holds, so its scene-set values stay
        // when the tuning has none.
        manager->SetVehicleSpeed(
            static_cast<float>(TuningValue("gameplay", {"cars", "TrafficFlowVehicleSpeed"})
                                   .Number(manager->GetVehicleSpeed(), VEHICLE_SPEED)));
        manager->SetVehicleRotationSpeed(
            static_cast<float>(TuningValue("gameplay", {"cars", "TrafficFlowRotationSpeed"})
                                   .Number(manager->GetVehicleRotationSpeed(), VEHICLE_SPEED)));
    }
    RegisterForTicks();
    UpdateLevels("");
}

void TrafficFlowParkingLot::OnDestroy()
{
    // Ends the two subscriptions made in Awake, so that no event is delivered to a destroyed lot.
    m_handle.Remove();
    m_managersHandle.Remove();
    Station::OnDestroy();
}

void TrafficFlowParkingLot::UpdateManagerArrivalTimeBoost()
{
    // Reset first, so a boost that no longer applies falls back to normal speed instead of
    // lingering from the previous call.
    m_arrivalTimeModifier = 1.0f;
    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    if (map == nullptr)
        return;
    const QSDK::JSONNode powers = map->GetPowersImpactingStation(m_StationID, m_StationIndex);
    if (powers.HasKey("ArrivalRate") && powers.Get("ArrivalRate").IsNumber())
        m_arrivalTimeModifier = static_cast<float>(powers.Get("ArrivalRate").GetDouble());
}

void TrafficFlowParkingLot::OnManagersDataUpdated(const GameEvents::ManagersDataUpdated&)
{
    UpdateManagerArrivalTimeBoost();
}

void TrafficFlowParkingLot::UpdateLevels(const std::string& upgradedUpgrade)
{
    Station::UpdateLevels(upgradedUpgrade);
    TrafficFlowManager* manager = m_trafficFlowManager.Get();
    // The rows must be collected again before the above-ground places are counted below; otherwise
    // the underground share would be worked out from the old rows.
    if (manager != nullptr)
        manager->UpdateParkingRows();
    const QSDK::JSONNode stats =
        QSDK::Plugin::CallQSDKFunction(QSDK::Param("GetStationStats"), QSDK::Param(m_StationID),
                                       QSDK::Param(static_cast<std::int64_t>(m_StationIndex)))
            .GetJSONNode();
    const QSDK::JSONNode capacity =
        stats != nullptr ? stats.Get("capacity").Get(std::int64_t{0}) : QSDK::JSONNode();
    if (capacity.IsNumber())
        m_totalCapacity = static_cast<int>(capacity.GetLong());
    else
        Engine::Debug::LogError("\"GetStationStats\" gave the parking lot no \"capacity\"; it keeps " +
                                std::to_string(m_totalCapacity) + " places");
    // Underground places are what the capacity leaves after the rows: a capacity of 50 with 30
    // places in rows gives 20. The result stops at 0 when the rows alone exceed the capacity.
    // Without a manager the rows count as 0, so the whole capacity goes underground.
    m_undergroundParkingSpotsTotal =
        std::max(0, m_totalCapacity - GetTotalNumberOfAboveGroundParkingsSpots());
    if (manager == nullptr)
        return;
    // The manager needs the new total before it is handed the counter, because the text it shows
    // includes the free underground places.
    manager->SetNumberOfUndergroundParkingSpots(m_undergroundParkingSpotsTotal);
    if (ParkingCounter* counter = GetGameObject()->GetComponentInChildren<ParkingCounter>(true))
        manager->UpdateParkingCounter(counter);
}

// ---- arrivals ------------------------------------------------------------------------------------------

namespace
{
// Starts the helicopter of the VIP object on the lot's three helicopter waypoints (start, hover, end).
void StartHelicopterVIP(Engine::GameObject* vip, const std::vector<Engine::WeakRef<Engine::Transform>>& waypoints,
                        const std::string& lotName)
{
    HelicopterVIP* helicopter = vip->GetComponentInChildren<HelicopterVIP>(true);
    if (helicopter == nullptr)
    {
        Engine::Debug::LogError(lotName + ": the VIP template has no HelicopterVIP; no helicopter flies in");
        return;
    }
    // All three positions are resolved before Init is called, so the helicopter never starts on a
    // partial route. A missing waypoint also switches the VIP object off again, since SpawnVIP has
    // already activated it.
    Engine::Vector3 points[3];
    for (std::size_t i = 0; i < 3; ++i)
    {
        const Engine::Transform* point = i < waypoints.size() ? waypoints[i].Get() : nullptr;
        if (point == nullptr)
        {
            Engine::Debug::LogError(lotName + ": helicopter waypoint " + std::to_string(i) +
                                    " is missing; no helicopter flies in");
            vip->SetActive(false);
            return;
        }
        points[i] = point->GetPosition();
    }
    helicopter->Init(points[0], points[1], points[2]);
}
} // namespace

void TrafficFlowParkingLot::SpawnVIP()
{
    SimManager* sim = SimManager::Instance();
    Engine::GameObject* vip = sim != nullptr ? sim->GetVIP() : nullptr;
    switch (m_VIPSpawnType)
    {
    case static_cast<int>(SimManager::EVIPSpawnType::Helicopter):
        if (vip != nullptr)
        {
            vip->SetActive(true);
            StartHelicopterVIP(vip, m_helicopterVIPWaypoints, GetName());
        }
        break;
    case static_cast<int>(SimManager::EVIPSpawnType::AnimDriven):
        // The scripted arrival runs on the VIP object itself.
        if (vip != nullptr)
            vip->SetActive(true);
        break;
    default:
        // Nothing is spawned yet: the flag waits until OnUpdate next finds an arrival due and
        // sends the VIP car in place of a customer car.
        m_nextVehicleIsVIP = true;
        break;
    }
}

void TrafficFlowParkingLot::OnUpdate()
{
    Station::OnUpdate();
    if (!m_created)
        return;
    const float deltaTime = Engine::Time::GetDeltaTime();
    // The boost scales this clock only; the second one runs in real time and enforces the minimum
    // gap. With an action time of 10 s, a modifier of 2 and a minimum of 6 s, the boosted clock is
    // ready after 5 s but the car comes at 6 s.
    m_timer += deltaTime * m_arrivalTimeModifier;
    m_timerNoModifications += deltaTime;
    TrafficFlowManager* manager = m_trafficFlowManager.Get();
    if (manager == nullptr)
    {
        // The flag limits the warning to one, as this branch would otherwise log every frame.
        if (!m_reportedNoNetwork)
            Engine::Debug::LogWarning(GetName() + " has no traffic network; it sends no arrivals");
        m_reportedNoNetwork = true;
        return;
    }
    if (m_spawnCustomerVehicles && m_timer >= m_ActionTime && m_timerNoModifications >= m_minSpawnTime)
    {
        // One vehicle is sent per due arrival, the VIP ahead of the bus. If both flags are set,
        // the bus flag stays up and is served at the following arrival.
        if (m_nextVehicleIsVIP)
        {
            manager->SpawnVIPVehicle();
            m_nextVehicleIsVIP = false;
        }
        else if (m_nextVehicleIsBus)
        {
            manager->SpawnBusService();
            m_nextVehicleIsBus = false;
        }
        else
        {
            manager->SpawnVehicle(0.0f);
        }
        // Both clocks restart together whichever vehicle was sent, so a VIP car or bus uses up a
        // customer car's turn.
        m_timer = 0.0f;
        m_timerNoModifications = 0.0f;
    }
    // Taken by reference, because the countdown must be written back into the manager's own
    // clocks. Entry i belongs to ambient route i, and the same index picks both the new interval
    // and the route to spawn on.
    std::vector<float>& road = manager->GetAmbientVehicleSpawnTimers();
    for (std::size_t i = 0; i < road.size(); ++i)
    {
        road[i] -= deltaTime;
        if (road[i] <= 0.0f)
        {
            // The clock is set to a full new interval rather than topped up, so a long frame
            // yields one vehicle and not a burst.
            road[i] = manager->GetAmbientVehicleSpawnTimer(static_cast<int>(i));
            manager->SpawnAmbientVehicle(static_cast<int>(i));
        }
    }
    std::vector<float>& water = manager->GetAmbientWaterVehilceSpawnTimers();
    for (std::size_t i = 0; i < water.size(); ++i)
    {
        water[i] -= deltaTime;
        if (water[i] <= 0.0f)
        {
            water[i] = manager->GetAmbientWaterVehicleSpawnTimer(static_cast<int>(i));
            manager->SpawnAmbientWaterVehicle(static_cast<int>(i));
        }
    }
}

// ---- places --------------------------------------------------------------------------------------------

int TrafficFlowParkingLot::GetTotalNumberOfAvailableParkingsSpots() const
{
    const TrafficFlowManager* manager = m_trafficFlowManager.Get();
    if (manager == nullptr)
        return m_availableSpotsWithoutNetwork;
    // With 4 free places in the rows, 20 underground and 15 of those occupied, the answer is 4 +
    // 20 - 15 = 9.
    return manager->GetTotalNumberOfAvailableParkingSpots() + m_undergroundParkingSpotsTotal -
           manager->GetNumberOfOccupiedUndergroundParkingSpots();
}

int TrafficFlowParkingLot::GetTotalNumberOfParkingsSpots() const
{
    return GetTotalNumberOfAboveGroundParkingsSpots() + m_undergroundParkingSpotsTotal;
}

int TrafficFlowParkingLot::GetTotalNumberOfAboveGroundParkingsSpots() const
{
    const TrafficFlowManager* manager = m_trafficFlowManager.Get();
    return manager != nullptr ? manager->GetTotalNumberOfParkingSpots() : 0;
}

bool TrafficFlowParkingLot::IsAtCapacity()
{
    const TrafficFlowManager* manager = m_trafficFlowManager.Get();
    if (manager == nullptr)
        return m_availableSpotsWithoutNetwork <= 0;
    // Both parts must be full. The comparison with >= also covers an occupied count above the
    // total, which is possible when the total is lowered while cars are counted in.
    return manager->GetTotalNumberOfAvailableParkingSpots() == 0 &&
           manager->GetNumberOfOccupiedUndergroundParkingSpots() >= m_undergroundParkingSpotsTotal;
}

// Asks for a free place in the rows, not for the existence of rows: it turns false when they are
// full.
bool TrafficFlowParkingLot::HasAboveGroundParking() const
{
    const TrafficFlowManager* manager = m_trafficFlowManager.Get();
    return manager != nullptr && manager->GetTotalNumberOfAvailableParkingSpots() > 0;
}

Engine::Vector3 TrafficFlowParkingLot::OffsetInUnitCircle(Engine::Vector3 centre) const
{
    // Uniform over the disc: radius from the square root of a uniform draw.
    const float angle = Engine::Random::Range(0.0f, 6.2831853f);
    // Area grows with the square of the radius. A quarter of the draws fall below 0.25 and land
    // within radius 0.5, which is a quarter of the disc; without the root, points would crowd
    // around the centre.
    const float radius = std::sqrt(Engine::Random::Range(0.0f, 1.0f));
    return {centre.x + radius * std::cos(angle), centre.y, centre.z + radius * std::sin(angle)};
}

namespace
{
const Engine::Transform* RandomPoint(const std::vector<Engine::WeakRef<Engine::Transform>>& points)
{
    // Dead references are dropped before the draw, so each live point is equally likely and null
    // means that none is left.
    std::vector<const Engine::Transform*> live;
    for (const auto& point : points)
        if (const Engine::Transform* transform = point.Get())
            live.push_back(transform);
    if (live.empty())
        return nullptr;
    // Relies on the integer Range leaving out its upper bound: three live points need an index of
    // 0, 1 or 2.
    return live[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(live.size())))];
}
} // namespace

Engine::Vector3 TrafficFlowParkingLot::GetParkingLotStairs() const
{
    const Engine::Transform* stairs = RandomPoint(m_undergroundParkingStairs);
    // The random offset keeps people from all appearing on one spot; without live stairs it is
    // applied around the lot itself.
    return OffsetInUnitCircle(stairs != nullptr ? stairs->GetPosition() : GetTransform()->GetPosition());
}

Engine::Vector3 TrafficFlowParkingLot::GetParkingLotStairsEntrance() const
{
    // A live entrance is returned exactly, unlike the stairs above; only the fallback to the lot's
    // position is scattered.
    if (const Engine::Transform* entrance = RandomPoint(m_undergroundParkingStairsEntrance))
        return entrance->GetPosition();
    return OffsetInUnitCircle(GetTransform()->GetPosition());
}

void TrafficFlowParkingLot::SpawnUndergroundTrafficFlowCustomerVehicle()
{
    if (TrafficFlowManager* manager = m_trafficFlowManager.Get())
        manager->SpawnUndergroundVehicle();
}

void TrafficFlowParkingLot::SpawnVehicleInParkingLot(TrafficFlowVehicle* vehicle)
{
    if (TrafficFlowManager* manager = m_trafficFlowManager.Get())
        manager->SpawnVehicleInParkingSpot(vehicle, false);
}

void TrafficFlowParkingLot::UpdateParkingCounterText()
{
    if (TrafficFlowManager* manager = m_trafficFlowManager.Get())
        manager->UpdateParkingCounterText();
}

// ---- repopulation --------------------------------------------------------------------------------------

void TrafficFlowParkingLot::AddVehicleToRepopulateList(TrafficFlowCustomerVehicle* vehicle)
{
    // The list holds weak references until RepopulateParkingLot runs, so a car destroyed in the
    // meantime is skipped there.
    if (vehicle != nullptr)
        m_vehiclesToRepopulate.emplace_back(vehicle);
}

void TrafficFlowParkingLot::RepopulateParkingLot(int numOfParkedUndergroundVehicles,
                                                 int numOfParkedUndergroundVehiclesLeaving)
{
    TrafficFlowManager* manager = m_trafficFlowManager.Get();
    if (manager == nullptr)
    {
        Engine::Debug::LogError(GetName() + " has no traffic network; the saved cars are not placed");
        m_vehiclesToRepopulate.clear();
        return;
    }
    // A load may get here before the manager's own Start, and the rows must be collected before
    // cars can be placed in them. Initialize takes effect once, so the later Start does no harm.
    manager->Initialize();
    for (const auto& entry : m_vehiclesToRepopulate)
    {
        TrafficFlowCustomerVehicle* car = entry.Get();
        if (car == nullptr)
            continue;
        switch (car->GetBootState())
        {
        case TrafficFlowCustomerVehicle::EVehicleBootState::Parked:
            manager->SpawnVehicleInParkingSpot(car, false);
            break;
        case TrafficFlowCustomerVehicle::EVehicleBootState::Parked_Leaving:
            manager->SpawnVehicleInParkingSpot(car, true);
            break;
        // Arriving cars get no place in a row; RepopulateVehiclesArriving fills the entrance road
        // at the end instead.
        case TrafficFlowCustomerVehicle::EVehicleBootState::Arriving:
            break;
        }
    }
    m_vehiclesToRepopulate.clear();
    // Occupancy is raised before the leavers are started, because the manager's count does not go
    // below 0 and a departure taken off an empty park would be lost.
    for (int i = 0; i < numOfParkedUndergroundVehicles; ++i)
        manager->IncrementNumberOfOccupiedUndergroundParkingSpots();
    for (int i = 0; i < numOfParkedUndergroundVehiclesLeaving; ++i)
        manager->SpawnUndergroundVehicle();
    manager->UpdateParkingCounterText();
    RepopulateVehiclesArriving();
}

void TrafficFlowParkingLot::RepopulateVehiclesArriving()
{
    TrafficFlowManager* manager = m_trafficFlowManager.Get();
    if (manager == nullptr)
        return;
    const std::vector<TrafficFlowPath*> route = manager->GetPathToParkingLotEntrance();
    if (route.empty())
        return;
    TrafficFlowPath* first = route.front();
    const float length = first->GetTotalDistanceOfPath();
    // The gap is the distance a car covers during one action time, which makes the road look as if
    // cars had been arriving all along, but not less than the minimum distance. At 5 units per
    // second and 4 s it is 20 units.
    const float spacing =
        std::max(static_cast<float>(m_minDistanceBetweenCars), GetActionTime() * manager->GetVehicleSpeed());
    const int count = static_cast<int>(std::floor(length / spacing));
    // The progress is a fraction of the first segment: the cars are spread over its real length.
    const std::vector<Engine::Vector3>& nodes = first->GetNodesInTrafficPath();
    // SpawnVehicle takes its progress relative to the first two nodes, so their distance is the
    // divisor below; a path without a usable first segment gets no cars.
    const float segment = nodes.size() >= 2 ? Engine::Vector3::Distance(nodes[0], nodes[1]) : 0.0f;
    if (segment <= 0.0f)
        return;
    for (int i = 1; i <= count; ++i)
    {
        // On a straight two-node path of 60 units with a gap of 20, count is 3 and the cars stand
        // at 20, 40 and 60, giving progress of about 0.33, 0.67 and 1. A path shorter than the gap
        // gives a count of 0, so the loop and its division are skipped.
        const float distance = length / static_cast<float>(count) * static_cast<float>(i);
        manager->SpawnVehicle(std::min(distance / segment, 1.0f));
    }
}

// ---- saving --------------------------------------------------------------------------------------------

int TrafficFlowParkingLot::GetTakenParkingSpots() const
{
    // With a capacity of 50 and 9 free places, 41 are taken. The floor matters when the rows offer
    // more free places than the capacity, which would otherwise save a negative number.
    return std::max(0, m_totalCapacity - GetTotalNumberOfAvailableParkingsSpots());
}

void TrafficFlowParkingLot::OnApplicationPaused(const GameEvents::ApplicationPaused& e)
{
    // The event also reports resuming; only going into the background saves.
    if (!e.paused)
        return;
    const GameManager* game = GameManager::Instance();
    // An offline ad or a purchase that has started also skips the save, as does a missing
    // GameManager.
    if (game == nullptr || game->OfflineAdStarted || game->PurchaseStarted)
        return;
    QSDK::Plugin::CallQSDKFunction(QSDK::Param("CommandSaveParkingLotState"),
                                   QSDK::Param(static_cast<std::int64_t>(GetTakenParkingSpots())));
}

TrafficFlowManager* TrafficFlowParkingLot::GetTrafficFlowManager() const
{
    return m_trafficFlowManager.Get();
}
