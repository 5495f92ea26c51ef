#pragma once

// WorldRepopulator: fills the park once after a map load from the player's saved parking count
// (<map data key>."SaveState"."ParkingLot"): a share of the saved cars comes back ("gameplay".
// "repopulate"."cars": "carRange", "aboveGround", "carLeavingSpotRange"), parked above ground, parked
// underground (counted, no object) or about to leave; the groups of the cars that stay step out at
// once and walk in. On maps with drive-ins every car is an above-ground car with its group.
//
//   sim->StartCoroutine(WorldRepopulator::RepopulateWorld(sim));   // one frame after set-up
//
// A first visit of a map starts with an empty park.

#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

class SimManager;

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
        int m_Customers = 0;
    };

    // Starts the full repopulation unless the map was visited for the first time.
    static void Repopulate(SimManager* sim);
    // Waits one frame, then does all of its work in that frame.
    static Engine::Coroutine RepopulateWorld(Engine::WeakRef<SimManager> sim);
    // The cars' part with `savedCars` from the player document; answers what it placed.
    static Counts RepopulateCars(SimManager& sim, int savedCars);
    // The saved count of the active map; 0 without a "SaveState".
    static int ReadSavedParkingCount();
    // The last repopulation's counts (tests and the developer overlay).
    static const Counts& GetLastCounts() { return s_LastCounts; }

private:
    static Counts s_LastCounts;
};
