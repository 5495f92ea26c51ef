/*
 * Picks the car an attendant serves next and records the pick in a served list per drive-in. The
 * search takes two passes: the attendant's present drive-in first, then the others if that gave
 * nothing. The first pass visits every drive-in in any case, to empty the lists of those waiting
 * to be cleaned. m_VehiclesWithPeople is scratch space for one search.
 */
#include "stations/VIPService.h"

#include "simulation/SimManager.h"
#include "simulation/traffic/TrafficFlowCustomerVehicle.h"
#include "stations/DriveIn.h"
#include "stations/StationFieldTypes.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Transform.h"

#include <algorithm>
#include <limits>

// Returns the drive-in's list, adding an empty one on first use and dropping those of destroyed
// drive-ins. The reference points into a vector, so it must not be used after another call, which
// may erase or add entries.
VIPService::ServedCars& VIPService::ServedList(DriveIn* driveIn)
{
    std::erase_if(m_VehiclesServed, [](const ServedCars& entry) { return entry.m_DriveIn.Get() == nullptr; });
    for (ServedCars& entry : m_VehiclesServed)
        if (entry.m_DriveIn.Get() == driveIn)
            return entry;
    m_VehiclesServed.push_back(ServedCars{driveIn, {}});
    return m_VehiclesServed.back();
}

bool VIPService::HasServed(const DriveIn* driveIn, const TrafficFlowCustomerVehicle* vehicle) const
{
    for (const ServedCars& entry : m_VehiclesServed)
        if (entry.m_DriveIn.Get() == driveIn)
            return std::any_of(entry.m_Vehicles.begin(), entry.m_Vehicles.end(),
                               [vehicle](const auto& car) { return car.Get() == vehicle; });
    return false;
}

// best, closest and found carry over from call to call, so calling this for several drive-ins
// leaves the nearest car among all of them.
void VIPService::FindClosest(DriveIn* driveIn, const ServedCars& served, Engine::Vector3 position, float& best,
                             TrafficFlowCustomerVehicle*& closest, DriveIn*& found)
{
    driveIn->GetVehiclesWithPeople(m_VehiclesWithPeople);
    for (TrafficFlowCustomerVehicle* car : m_VehiclesWithPeople)
    {
        if (car == nullptr || std::any_of(served.m_Vehicles.begin(), served.m_Vehicles.end(),
                                          [car](const auto& done) { return done.Get() == car; }))
            continue;
        // Squared distances order the same way as real ones and need no root: an offset of 3 and 4
        // gives 25. On a tie the car found first stays.
        const float distance = (car->GetTransform()->GetPosition() - position).SqrMagnitude();
        if (distance < best)
        {
            closest = car;
            found = driveIn;
            best = distance;
        }
    }
}

bool VIPService::GetVehicleToServe(Engine::Vector3 position, DriveIn*& currentDriveIn,
                                   TrafficFlowCustomerVehicle*& closestVehicle)
{
    closestVehicle = nullptr;
    DriveIn* found = nullptr;
    float best = std::numeric_limits<float>::max();
    const SimManager* sim = SimManager::Instance();
    const std::vector<DriveIn*> driveIns = sim != nullptr ? sim->GetDriveIns() : std::vector<DriveIn*>{};

    for (DriveIn* driveIn : driveIns)
    {
        ServedCars& served = ServedList(driveIn);
        if (driveIn->GetTheaterState() == DriveIn::TheaterState::WaitingToBeCleaned)
            served.m_Vehicles.clear();
        else if (driveIn == currentDriveIn)
            FindClosest(driveIn, served, position, best, closestVehicle, found);
    }
    // best is still at its maximum here, since the first pass found nothing. A null currentDriveIn
    // matches no drive-in, so such a search is decided entirely in this pass.
    if (closestVehicle == nullptr)
        for (DriveIn* driveIn : driveIns)
            if (driveIn != currentDriveIn && driveIn->GetTheaterState() != DriveIn::TheaterState::WaitingToBeCleaned)
                FindClosest(driveIn, ServedList(driveIn), position, best, closestVehicle, found);

    // Recorded in the same call that chose it, so the next attendant's search already skips this
    // car.
    if (closestVehicle != nullptr)
        ServedList(found).m_Vehicles.emplace_back(closestVehicle);
    // Written only after both passes, because they compare against the caller's old value.
    currentDriveIn = found;
    m_VehiclesWithPeople.clear();
    return closestVehicle != nullptr;
}

void VIPService::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<VIPService>("VIPService");
    Station::RegisterFields<VIPService>(builder);
}
