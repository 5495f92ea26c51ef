/*
 * Fills a loaded map with cars and customers, scaled from the counts saved for that map.
 * Repopulate picks either the normal refill or the tutorial's start, and both do their work one
 * frame later. In the refill, cars and then teleporters add their customers to one list,
 * PlaceCustomers spreads that list over the park by random quotas, and cars whose whole group
 * failed are sent off. Theaters, drive-ins and the ticket booth are brought up to date last, and a
 * Counts value carries the results through these steps.
 */
#include "simulation/WorldRepopulator.h"

#include "boot/GameManager.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "simulation/Customer.h"
#include "simulation/SimManager.h"
#include "simulation/traffic/TrafficFlowCustomerVehicle.h"
#include "simulation/traffic/TrafficFlowParkingLot.h"
#include "stations/DriveIn.h"
#include "stations/DriveInTicketBooth.h"
#include "stations/Teleporter.h"
#include "stations/Theater.h"
#include "world/MapLoader.h"

#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Random.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// A [a, b] pair of the tuning; [0, 0] when malformed (reported).
std::pair<float, float> ReadRange(const QSDK::JSONNode& node, const char* what)
{
    // A longer array passes too, and only its first two numbers count. The callers multiply by a
    // value from the range, so the [0, 0] fallback yields no cars, no customers or an empty quota.
    if (node.GetChildCount() >= 2 && node.Get(std::int64_t{0}).IsNumber() &&
        node.Get(std::int64_t{1}).IsNumber())
        return {static_cast<float>(node.Get(std::int64_t{0}).GetDouble()),
                static_cast<float>(node.Get(std::int64_t{1}).GetDouble())};
    Engine::Debug::LogWarning(std::string("\"gameplay\".\"repopulate\".") + what +
                              " is not a pair [a, b]; it counts as [0, 0]");
    return {0.0f, 0.0f};
}

float ReadNumber(const QSDK::JSONNode& node, float fallback)
{
    return node.IsNumber() ? static_cast<float>(node.GetDouble()) : fallback;
}

// The saved count at <map data key>."SaveState".<what>; 0 without one.
int ReadSaveState(const char* what)
{
    const GameManager* game = GameManager::Instance();
    if (game == nullptr)
        return 0;
    const std::string key = QSDK::Plugin::CallQSDKFunction(QSDK::Param("GetActiveMapDataKey")).GetString();
    const QSDK::JSONNode saved = game->GetTeamDoc().Get({key, "SaveState", what});
    // A negative saved number is raised to 0, which the callers treat like a missing one.
    return saved.IsNumber() ? std::max(0, static_cast<int>(saved.GetLong())) : 0;
}

bool IsActive(const Customer* customer)
{
    // The life check comes first because the customers are held as raw pointers; a null one also
    // ends here as inactive.
    return Engine::IsAlive(customer) && customer->GetGameObject()->GetActiveInHierarchy();
}
} // namespace

// Written when RepopulateWorld finishes. s_Runs grows just after it, so a changed run number means
// that fresh counts are there.
WorldRepopulator::Counts WorldRepopulator::s_LastCounts;
int WorldRepopulator::s_Runs = 0;

void WorldRepopulator::Repopulate(SimManager* sim)
{
    if (sim == nullptr)
        return;
    // There are three outcomes: a running simulation on a known map is refilled, a running one on
    // a new map is left empty, and a paused one gets the tutorial's start whether the map is new
    // or not. An unset PauseSim counts as running, and a missing MapLoader as a known map.
    const auto& pauseSim = SimManager::GetServices().PauseSim;
    const bool paused = pauseSim && pauseSim();
    const MapLoader* loader = MapLoader::Instance();
    const bool newMap = loader != nullptr && loader->WasNewMap();
    if (!paused && !newMap)
    {
        sim->StartCoroutine(RepopulateWorld(sim));
        return;
    }
    if (!paused)
        return;
    // The welcome tutorial holds the park: its own cars, no arrivals, the itinerary in order, and the
    // first customers held at the heads of the concession stand's and the theater's lines.
    sim->StartCoroutine(RepopulateFTUE(sim));
    // RepopulateFTUE waits a frame before it does anything, so these switches are already set when
    // its cars appear. ResumeFromFTUE turns shuffling and car arrivals back on.
    sim->SetShouldShuffleStations(false);
    if (TrafficFlowParkingLot* lot = sim->GetTrafficFlowParkingLot())
        lot->SetCanSpawnCustomerVehicles(false);
    sim->ListenForCustomersAtHeadOfLine();
}

Engine::Coroutine WorldRepopulator::RepopulateWorld(Engine::WeakRef<SimManager> simRef)
{
    // The manager may be destroyed during this frame, so the weak reference is resolved only after
    // the wait; an empty one ends the routine without counting a run.
    co_await Engine::NextFrame{};
    SimManager* sim = simRef.Get();
    if (sim == nullptr)
        co_return;
    s_LastCounts = RepopulateAll(*sim, ReadSavedParkingCount(), ReadSavedTeleporterCount());
    ++s_Runs;
}

int WorldRepopulator::ReadSavedParkingCount()
{
    return ReadSaveState("ParkingLot");
}

int WorldRepopulator::ReadSavedTeleporterCount()
{
    return ReadSaveState("Teleporter");
}

WorldRepopulator::Counts WorldRepopulator::RepopulateAll(SimManager& sim, int savedCars,
                                                         int savedTeleporterCustomers)
{
    std::vector<Customer*> customers;
    std::vector<CarGroup> groups;
    Counts counts = RepopulateCars(sim, savedCars, customers, &groups);
    counts.m_TeleporterCustomers = RepopulateTeleporters(sim, savedTeleporterCustomers, customers);
    counts.m_Customers = static_cast<int>(customers.size());
    PlaceCustomers(sim, customers, counts);
    // A group none of whom could be placed would leave its car in the lot for ever: it drives off.
    for (const CarGroup& group : groups)
    {
        // A group without members is skipped, such as one that was cleared because its car found
        // no spot. One active member is enough to keep the car. An underground group has no car
        // object to send off, so a car is spawned from underground in its place.
        if (group.m_Members.empty() ||
            std::any_of(group.m_Members.begin(), group.m_Members.end(),
                        [](const Engine::WeakRef<Customer>& member) { return IsActive(member.Get()); }))
            continue;
        if (TrafficFlowCustomerVehicle* car = group.m_Car.Get())
            car->LeaveParkingSpotAndExitMap();
        else if (group.m_Underground)
            sim.SpawnUndergroundTrafficFlowCustomerVehicle();
    }

    // Comes after PlaceCustomers, so that these stations refresh with the customers already in
    // their places.
    for (int i = 0; i < sim.GetNumberOfTheaters(); ++i)
        if (Theater* theater = sim.GetTheater(i))
            theater->Repopulate();
    for (DriveIn* driveIn : sim.GetDriveIns())
        driveIn->Repopulate();
    for (const auto& entry : sim.m_SpecialTheaters)
        if (Theater* theater = entry.Get())
            theater->Repopulate();
    if (DriveInTicketBooth* booth = sim.GetDriveInTicketBooth())
        booth->UpdateTicketText();
    return counts;
}

WorldRepopulator::Counts WorldRepopulator::RepopulateCars(SimManager& sim, int savedCars,
                                                          std::vector<Customer*>& customers,
                                                          std::vector<CarGroup>* carGroups)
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

    // The product is cut to a whole number and then limited by the free spots: a carRange of [0.5,
    // 0.5] with 21 saved cars gives 10.5, so 10 cars, or 6 if only 6 spots are free.
    const int cars =
        std::min(lot->GetTotalNumberOfAvailableParkingsSpots(),
                 static_cast<int>(Engine::Random::Range(low, high) * static_cast<float>(savedCars)));
    // This is a ceiling, not a target: a share of 0.25 with 10 cars gives 2.5, cut to 2, and a car
    // must still win a 0.25 roll to use one of the two.
    int aboveQuota = lot->HasAboveGroundParking()
                         ? std::min(static_cast<int>(aboveShare * static_cast<float>(cars)),
                                    lot->GetTotalNumberOfAboveGroundParkingsSpots())
                         : 0;
    // Each car object with the group it brought (an underground car has no object).
    std::vector<std::pair<TrafficFlowCustomerVehicle*, std::vector<Person*>>> groups;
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
            // A car that lost the roll or found the quota used up goes underground. In a lot
            // without an underground part it stays above, and the quota is not charged for it.
            above = !lot->HasUndergroundParking();
        }
        const bool leaving = Engine::Random::Range(0.0f, 1.0f) <= leavingChance && !driveIns;
        TrafficFlowCustomerVehicle* car = nullptr;
        // On a map with drive-ins a vehicle object is requested whatever the roll said, and its
        // customers are set up as not underground. When the pool has no vehicle, the car is
        // skipped together with its group.
        if (above || driveIns)
        {
            car = sim.RequestVehicle();
            if (car == nullptr)
                continue;
            car->SetBootState(leaving ? TrafficFlowCustomerVehicle::EVehicleBootState::Parked_Leaving
                                      : TrafficFlowCustomerVehicle::EVehicleBootState::Parked);
            car->SetParkedUnderground(false);
            lot->AddVehicleToRepopulateList(car);
            ++(leaving ? counts.m_ParkedLeaving : counts.m_Parked);
        }
        else
        {
            ++(leaving ? counts.m_UndergroundLeaving : counts.m_Underground);
        }
        // A leaving car brings nobody: it is already counted, and gets no entry in groups.
        if (leaving)
            continue;
        std::vector<Person*> group;
        const int size = sim.CalculateNumberOfCustomersInVehicle();
        for (int n = 0; n < size; ++n)
        {
            const CustomerType type = sim.GetCustomerType("Vehicle");
            Customer* customer = sim.GetCustomerFromPool(type);
            if (customer == nullptr)
                continue;
            customer->InitRepopulate(type, car, nullptr, !driveIns && !above);
            customers.push_back(customer);
            group.push_back(customer);
        }
        // The members are told about each other only now that the group is complete; inside the
        // loop above, the first would have known only itself. The group can be smaller than size
        // when the pool runs short.
        for (Person* member : group)
            static_cast<Customer*>(member)->UpdateCustomersInVehicle(group);
        if (car != nullptr)
            car->SetCustomersInVehicle(group);
        groups.emplace_back(car, std::move(group));
    }
    // The lot hands out the spots here, so IsParked below is meaningful only after this call.
    // Underground cars are passed as plain numbers because they have no object.
    lot->RepopulateParkingLot(counts.m_Underground, counts.m_UndergroundLeaving);
    // A car the lot found no place for went back to its pool: its group walks without it.
    for (auto& [car, group] : groups)
    {
        if (car != nullptr && !car->IsParked())
        {
            for (Person* member : group)
                static_cast<Customer*>(member)->VehicleLeftWithoutYou();
            // Both are emptied so that the entry does not pass for an underground group, which is
            // told by a null car with members. The customers themselves stay in the caller's list
            // and are still placed.
            car = nullptr;
            group.clear();
        }
        if (carGroups == nullptr)
            continue;
        CarGroup& kept = carGroups->emplace_back();
        kept.m_Car = car;
        kept.m_Underground = car == nullptr && !group.empty();
        for (Person* member : group)
            kept.m_Members.emplace_back(static_cast<Customer*>(member));
    }
    return counts;
}

int WorldRepopulator::RepopulateTeleporters(SimManager& sim, int savedCustomers,
                                            std::vector<Customer*>& customers)
{
    const int teleporters = sim.GetNumberOfTeleporters();
    if (teleporters <= 0)
        return 0;
    const QSDK::JSONNode tuning = GameManager::GetTuning("gameplay").Get({"repopulate", "teleporter"});
    const auto [low, high] = ReadRange(tuning.Get("range"), "teleporter.range");
    // With a range of [1, 1], 17 saved customers and 5 teleporters, total is 17 and each is 3, so
    // at most 15 customers are made.
    const int total = static_cast<int>(Engine::Random::Range(low, high) * static_cast<float>(savedCustomers));
    // Shared by every teleporter, locked ones too; the remainder of the division is lost.
    const int each = total / teleporters;
    int taken = 0;
    for (int i = 0; i < teleporters; ++i)
    {
        Teleporter* teleporter = sim.GetTeleporter(i);
        if (teleporter == nullptr)
            continue;
        // Each teleporter is told its full share up front, while taken counts only the customers
        // the pool really supplied.
        teleporter->SetSpawnedCustomers(each);
        for (int n = 0; n < each; ++n)
        {
            const CustomerType type = sim.GetCustomerType("Teleporter");
            Customer* customer = sim.GetCustomerFromPool(type);
            if (customer == nullptr)
                continue;
            customer->InitRepopulate(type, nullptr, teleporter, false);
            customers.push_back(customer);
            ++taken;
        }
    }
    return taken;
}

void WorldRepopulator::PlaceCustomers(SimManager& sim, const std::vector<Customer*>& customers,
                                      Counts& counts)
{
    const int total = static_cast<int>(customers.size());
    const QSDK::JSONNode people = GameManager::GetTuning("gameplay").Get({"repopulate", "people"});
    auto quota = [&](const char* key)
    {
        const auto [low, high] = ReadRange(people.Get(key), (std::string("people.") + key).c_str());
        return static_cast<int>(Engine::Random::Range(low, high) * static_cast<float>(total));
    };
    int entering = quota("entering");
    int leaving = quota("leaving");
    int ticketBooth = quota("ticketBooth");
    int stations = quota("stations");
    // Theaters get what the other four leave, including their cut fractions. With 18 customers and
    // shares of 0.125, 0.125, 0.25 and 0.25, the quotas are 2, 2, 4 and 4, and 6 remain. If the
    // four exceed the total, this goes negative and the theater case below stays closed.
    int theaters = total - entering - leaving - ticketBooth - stations;
    const bool driveIns = !sim.GetDriveIns().empty();
    // From this attempt on a customer is sent in or out, whatever the quotas say.
    constexpr int LAST_RESORT = 6;

    for (Customer* customer : customers)
    {
        // A customer that became inactive after it was listed is passed over, and does not count
        // as not placed either.
        if (!IsActive(customer))
            continue;
        customer->IsRepopulating = true;
        // The count of the placement that kept the customer.
        int* placedAs = nullptr;
        // Attempts 1 to 5 draw among all five placements, and a draw whose quota is used up still
        // costs an attempt. From the sixth on, only entering and leaving are drawn. The loop ends
        // once a placement accepts the customer or the customer becomes inactive.
        for (int attempt = 1; placedAs == nullptr && IsActive(customer); ++attempt)
        {
            const bool lastResort = attempt >= LAST_RESORT;
            const int m = lastResort ? Engine::Random::Range(0, 2) : Engine::Random::Range(0, 5);
            // On drive-in maps the drive-ins take every customer; one they cannot take (no station of
            // its kind) is sent in or out at the last resort rather than tried for ever.
            if (driveIns && !lastResort)
            {
                if (customer->RepopulateDriveIn())
                    placedAs = &counts.m_DriveIn;
                continue;
            }
            switch (m)
            {
            case 0:
                // The quota is checked before the call, because a successful placement already
                // moves the customer, and it is lowered only on success. At the last resort it can
                // drop below zero, which keeps this case closed to the normal attempts of later
                // customers.
                if ((entering > 0 || lastResort) && customer->RepopulateEntering())
                {
                    --entering;
                    placedAs = &counts.m_Entering;
                }
                break;
            case 1:
                if ((leaving > 0 || lastResort) && customer->RepopulateLeaving())
                {
                    --leaving;
                    placedAs = &counts.m_Leaving;
                }
                break;
            case 2:
                if (ticketBooth > 0 && customer->RepopulateTicketBooth())
                {
                    --ticketBooth;
                    placedAs = &counts.m_TicketBooth;
                }
                break;
            case 3:
                if (stations > 0 && customer->RepopulateStation())
                {
                    --stations;
                    placedAs = &counts.m_Stations;
                }
                break;
            default:
                if (theaters > 0 && customer->RepopulateTheaters())
                {
                    --theaters;
                    placedAs = &counts.m_Theaters;
                }
                break;
            }
        }
        customer->IsRepopulating = false;
        // A placement may answer true for a customer it could not put on the mesh (back in its pool).
        if (placedAs != nullptr && IsActive(customer))
            ++*placedAs;
        else
            ++counts.m_NotPlaced;
    }
}

// ---- the welcome tutorial's start ------------------------------------------------------------------

Engine::Coroutine WorldRepopulator::RepopulateFTUE(Engine::WeakRef<SimManager> simRef)
{
    co_await Engine::NextFrame{};
    SimManager* sim = simRef.Get();
    if (sim == nullptr)
        co_return;
    // Cleared first so that the list holds only this start's cars: one with two customers and one
    // with a single customer.
    sim->m_FTUEVehicles.clear();
    SpawnVehicleFTUE(*sim, 2);
    SpawnVehicleFTUE(*sim, 1);
}

void WorldRepopulator::SpawnVehicleFTUE(SimManager& sim, int numberOfCustomers)
{
    TrafficFlowParkingLot* lot = sim.GetTrafficFlowParkingLot();
    // A vehicle is requested only when there is a lot to put it in, so a map without one takes
    // nothing from the pool.
    TrafficFlowCustomerVehicle* car = lot != nullptr ? sim.RequestVehicle() : nullptr;
    if (car == nullptr)
    {
        Engine::Debug::LogError(
            "The tutorial's car could not be placed: " +
            std::string(lot == nullptr ? "the map has no parking lot" : "no car in the pool"));
        return;
    }
    // Set before the lot receives the car, so that the number is in place when the lot spawns it.
    car->SetNumberOfCustomersToSpawn(numberOfCustomers);
    lot->SpawnVehicleInParkingLot(car);
    sim.m_FTUEVehicles.emplace_back(car);
    lot->UpdateParkingCounterText();
}

// Reverses the two switches that Repopulate set for the tutorial; the head-of-line listening is
// not touched here.
void WorldRepopulator::ResumeFromFTUE(SimManager& sim)
{
    sim.SetShouldShuffleStations(true);
    if (TrafficFlowParkingLot* lot = sim.GetTrafficFlowParkingLot())
        lot->SetCanSpawnCustomerVehicles(true);
}
