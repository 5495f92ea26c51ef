#pragma once

// NewStationMarker: the marker over a station whose construction ended (on the station's new-station
// container). SetupMarker places it over the middle of the top faces of the station's colliders.

#include "Engine/Behaviour.h"

class Station;

class NewStationMarker : public Engine::Behaviour
{
public:
    // Only once the boot flow has completed; with no colliders the marker goes to the world origin.
    void SetupMarker(Station* station);

    // Registers the component type "NewStationMarker" for scene and prefab files.
    static void RegisterType();
};
