#include "simulation/WorldRepopulator.h"

#include "boot/GameManager.h"
#include "managers/MapLoader.h"
#include "managers/SimManager.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "simulation/Customer.h"
#include "simulation/traffic/TrafficFlowCustomerVehicle.h"
#include "simulation/traffic/TrafficFlowParkingLot.h"

#include "Engine/Debug.h"
#include "Engine/Random.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// A [a, b] pair of the tuning; `fallback` for both ends when malformed (reported).
std::pair<float, float> ReadRange(const QSDK::JSONNode& node, const char* what)
{
    if (node.GetChildCount() >= 2 && node.Get(std::int64_t{0}).IsNumber() &&
        node.Get(std::int64_t{1}).IsNumber())
        return {static_cast<float>(node.Get(std::int64_t{0}).GetDouble()),
                static_cast<float>(node.Get(std::int64_t{1}).GetDouble())};
    Engine::Debug::LogWarning(std::string("\"gameplay\".\"repopulate\".") + what +
                              " is not a pair [a, b]; no saved car comes back");
    return {0.0f, 0.0f};
}

float ReadNumber(const QSDK::JSONNode& node, float fallback)
{
    return node.IsNumber() ? static_cast<float>(node.GetDouble()) : fallback;
}
} // namespace

WorldRepopulator::Counts WorldRepopulator::s_LastCounts;

void WorldRepopulator::Repopulate(SimManager* sim)
{
    if (sim == nullptr)
        return;
    const MapLoader* loader = MapLoader::Instance();
    if (loader != nullptr && loader->WasNewMap())
        return;
    sim->StartCoroutine(RepopulateWorld(sim));
}

Engine::Coroutine WorldRepopulator::RepopulateWorld(Engine::WeakRef<SimManager> simRef)
{
    co_await Engine::NextFrame{};
    SimManager* sim = simRef.Get();
    if (sim == nullptr)
        co_return;
    s_LastCounts = RepopulateCars(*sim, ReadSavedParkingCount());
}

int WorldRepopulator::ReadSavedParkingCount()
{
    const GameManager* game = GameManager::Instance();
    if (game == nullptr)
        return 0;
    const std::string key = QSDK::Plugin::CallQSDKFunction(QSDK::Param("GetActiveMapDataKey")).GetString();
    const QSDK::JSONNode saved = game->GetTeamDoc().Get({key, "SaveState", "ParkingLot"});
    return saved.IsNumber() ? std::max(0, static_cast<int>(saved.GetLong())) : 0;
}

WorldRepopulator::Counts WorldRepopulator::RepopulateCars(SimManager& sim, int savedCars)
{
    Counts counts;
    TrafficFlowParkingLot* lot = sim.GetTrafficFlowParkingLot();
    if (lot == nullptr || savedCars <= 0)
        return counts;
    const QSDK::JSONNode tuning = GameManager::GetTuning("gameplay").Get({"repopulate", "cars"});
    const auto [low, high] = ReadRange(tuning.Get("carRange"), "cars.carRange");
    const float aboveShare = ReadNumber(tuning.Get("aboveGround"), 0.0f);
    const float leavingChance = ReadNumber(tuning.Get("carLeavingSpotRange"), 0.0f);
    const bool driveIns = !sim.GetDriveIns().empty();

    const int cars =
        std::min(lot->GetTotalNumberOfAvailableParkingsSpots(),
                 static_cast<int>(Engine::Random::Range(low, high) * static_cast<float>(savedCars)));
    int aboveQuota = lot->HasAboveGroundParking()
                         ? std::min(static_cast<int>(aboveShare * static_cast<float>(cars)),
                                    lot->GetTotalNumberOfAboveGroundParkingsSpots())
                         : 0;
    std::vector<TrafficFlowCustomerVehicle*> staying;
    for (int i = 0; i < cars; ++i)
    {
        bool above = false;
        if (aboveQuota >= 1 && aboveShare >= Engine::Random::Range(0.0f, 1.0f))
        {
            above = true;
            --aboveQuota;
        }
        else
        {
            above = !lot->HasUndergroundParking();
        }
        const bool leaving = Engine::Random::Range(0.0f, 1.0f) <= leavingChance && !driveIns;
        if (above || driveIns)
        {
            TrafficFlowCustomerVehicle* car = sim.RequestVehicle();
            if (car == nullptr)
                continue;
            car->SetBootState(leaving ? TrafficFlowCustomerVehicle::EVehicleBootState::Parked_Leaving
                                      : TrafficFlowCustomerVehicle::EVehicleBootState::Parked);
            car->SetParkedUnderground(false);
            lot->AddVehicleToRepopulateList(car);
            ++(leaving ? counts.m_ParkedLeaving : counts.m_Parked);
            if (!leaving)
                staying.push_back(car);
        }
        else
        {
            ++(leaving ? counts.m_UndergroundLeaving : counts.m_Underground);
        }
    }
    lot->RepopulateParkingLot(counts.m_Underground, counts.m_UndergroundLeaving);
    // The groups of the cars that stay step out at once and walk in from their car.
    for (TrafficFlowCustomerVehicle* car : staying)
    {
        if (!car->IsParked())
            continue;
        const int group = sim.CalculateNumberOfCustomersInVehicle();
        car->SetNumberOfCustomersToSpawn(group);
        sim.StartCoroutine(sim.SpawnCustomersFromVehicle(car, group, true));
        counts.m_Customers += group;
    }
    return counts;
}
