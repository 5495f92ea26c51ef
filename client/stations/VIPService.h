#pragma once

// VIPService: the VIP service station of drive-in maps. Its attendants (VIPServiceEmployee) take a
// cart to the cars watching a film at the drive-ins and serve each car once per showing; each service
// books one transaction of the station with no customer. The station's lines are the attendants'
// resting places (each attendant holds a placeholder entry, no customer). Levels, capacity, action
// time, manager and booking are the station base's.
//
//   DriveIn* current = lastServed;
//   TrafficFlowCustomerVehicle* car = nullptr;
//   if (service->GetVehicleToServe(position, current, car)) ...   // car reserved for this showing
//
// Several attendants share the served lists: a car is reserved when it is chosen, so two attendants
// never pick the same car in one showing.

#include "stations/Station.h"

#include "Engine/Vector3.h"
#include "Engine/WeakRef.h"

#include <vector>

class DriveIn;
class TrafficFlowCustomerVehicle;

class VIPService final : public Station
{
public:
    // Chooses and reserves the nearest car with people in it that was not served in its
    // drive-in's current showing, preferring `currentDriveIn` while it has one; a drive-in whose film
    // is over forgets its served cars. `currentDriveIn` becomes the chosen car's drive-in (null when
    // none was found).
    bool GetVehicleToServe(Engine::Vector3 position, DriveIn*& currentDriveIn,
                           TrafficFlowCustomerVehicle*& closestVehicle);
    // The car was chosen during the drive-in's current showing.
    bool HasServed(const DriveIn* driveIn, const TrafficFlowCustomerVehicle* vehicle) const;

    // Registers the component type "VIPService" and its fields for scene and prefab files.
    static void RegisterType();

private:
    struct ServedCars
    {
        Engine::WeakRef<DriveIn> m_DriveIn;
        std::vector<Engine::WeakRef<TrafficFlowCustomerVehicle>> m_Vehicles;
    };

    ServedCars& ServedList(DriveIn* driveIn);
    // Looks at the drive-in's cars with people out and keeps the nearest unserved one.
    void FindClosest(DriveIn* driveIn, const ServedCars& served, Engine::Vector3 position, float& best,
                     TrafficFlowCustomerVehicle*& closest, DriveIn*& found);

    std::vector<ServedCars> m_VehiclesServed;
    std::vector<TrafficFlowCustomerVehicle*> m_VehiclesWithPeople;
};
