#pragma once

// WorldRepopulator: fills the park once after a map load from the two counts saved in the player
// document (<map data key>."SaveState": "ParkingLot", the cars in the lot, and "Teleporter", the
// customers brought by teleporters). A share of the saved cars comes back ("gameplay"."repopulate".
// "cars": "carRange", "aboveGround", "carLeavingSpotRange"), parked above ground, parked underground
// (counted, no object) or about to leave; the groups of the cars that stay and a share of the
// teleporter customers ("teleporter"."range") are spread over the stages of a visit ("people":
// "entering", "leaving", "ticketBooth", "stations", the rest in the theaters) through the customers'
// placement operations (Customer::InitRepopulate, then Repopulate...). The theaters and drive-ins then
// resume their films. On maps with drive-ins every car is an above-ground car with its group, and the
// groups are placed at the drive-ins.
//
//   WorldRepopulator::Repopulate(sim);   // set-up, or once an event map's navigation mesh is built
//
// A first visit of a map starts with an empty park; while a tutorial pauses the simulation the park
// starts with the two scripted cars of the welcome tutorial instead (SpawnVehicleFTUE), held until
// ResumeFromFTUE.

#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

#include <vector>

class Customer;
class SimManager;
class TrafficFlowCustomerVehicle;

class WorldRepopulator
{
public:
    // What one repopulation placed.
    struct Counts
    {
        int m_Parked = 0;
        int m_ParkedLeaving = 0;
        int m_Underground = 0;
        int m_UndergroundLeaving = 0;
        // Customers taken from the pools (cars' groups and teleporter customers).
        int m_Customers = 0;
        int m_TeleporterCustomers = 0;
        // Customers placed, by the placement that placed them; those no placement kept went back to
        // their pools.
        int m_Entering = 0;
        int m_Leaving = 0;
        int m_TicketBooth = 0;
        int m_Stations = 0;
        int m_Theaters = 0;
        int m_DriveIn = 0;
        int m_NotPlaced = 0;
    };

    // The decision after a load (see the class comment).
    static void Repopulate(SimManager* sim);
    // Waits one frame, then does all of its work in that frame.
    static Engine::Coroutine RepopulateWorld(Engine::WeakRef<SimManager> sim);
    // A car that came back with its group: the car object, or none for an underground car.
    struct CarGroup
    {
        Engine::WeakRef<TrafficFlowCustomerVehicle> m_Car;
        bool m_Underground = false;
        std::vector<Engine::WeakRef<Customer>> m_Members;
    };

    // The whole repopulation with the saved counts; answers what it placed.
    static Counts RepopulateAll(SimManager& sim, int savedCars, int savedTeleporterCustomers);
    // The cars' part: cars back on their places, their groups prepared and appended to `customers`
    // (and, when asked, each staying car with its group in `carGroups`).
    static Counts RepopulateCars(SimManager& sim, int savedCars, std::vector<Customer*>& customers,
                                 std::vector<CarGroup>* carGroups = nullptr);
    // The teleporters' part: each teleporter's equal share of the saved customers, prepared and
    // appended to `customers`; answers how many.
    static int RepopulateTeleporters(SimManager& sim, int savedCustomers, std::vector<Customer*>& customers);
    // Spreads the prepared customers over the stages of a visit, adding what it placed to `counts`.
    static void PlaceCustomers(SimManager& sim, const std::vector<Customer*>& customers, Counts& counts);
    // The saved counts of the active map; 0 without a "SaveState".
    static int ReadSavedParkingCount();
    static int ReadSavedTeleporterCount();
    // The last repopulation's counts (tests and the developer overlay).
    static const Counts& GetLastCounts() { return s_LastCounts; }
    // Full repopulations run since start-up (a test waits for the frame of the next one).
    static int GetRepopulationsRun() { return s_Runs; }

    // ---- the welcome tutorial's start ------------------------------------------------------------

    // Waits one frame, then parks the tutorial's two cars (groups of 2 and 1).
    static Engine::Coroutine RepopulateFTUE(Engine::WeakRef<SimManager> sim);
    // One scripted car parked at once with a preset group, appended to SimManager::m_FTUEVehicles; the
    // tutorial lets the group out by index (SimManager::SpawnCustomersFromVehicle(index, skipDelay)).
    static void SpawnVehicleFTUE(SimManager& sim, int numberOfCustomers);
    // The tutorial is done with the park: the stations are shuffled again and cars arrive again.
    static void ResumeFromFTUE(SimManager& sim);

private:
    static Counts s_LastCounts;
    static int s_Runs;
};
