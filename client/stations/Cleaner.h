#pragma once

// Cleaner: a theater cleaner. Here: the component a station's upgrade part carries and switches on
// when the part appears (Station::UpdateLevels); the cleaners' work arrives with the movie stations.

#include "simulation/Person.h"

class Cleaner : public Person
{
public:
    // Registers the component type "Cleaner" and its fields for scene and prefab files.
    static void RegisterType();
};
