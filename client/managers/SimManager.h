#pragma once

// SimManager: the map's simulation manager, one per loaded map scene (Instance is null while no map
// scene holds one). Here it only carries manager assignments to the station objects of the map;
// the simulation itself arrives with the park subsystem.

#include "core/Singleton.h"

#include <string>

class SimManager final : public Singleton<SimManager>
{
public:
    // Tells the station objects of the loaded map at that id and index that this manager ("" for
    // none) now stands there. With no station objects in the map it changes nothing.
    void AssignManager(const std::string& stationID, int stationIndex, const std::string& managerID);
};
