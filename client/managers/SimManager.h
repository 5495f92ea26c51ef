#pragma once

// SimManager: the map's simulation manager, one per loaded map scene (Instance is null while no map
// scene holds one). Here it only carries manager assignments to the station objects of the map;
// the simulation itself arrives with the park subsystem.

#include <string>

class SimManager
{
public:
    SimManager();
    virtual ~SimManager();
    SimManager(const SimManager&) = delete;
    SimManager& operator=(const SimManager&) = delete;

    // The live simulation manager, or null.
    static SimManager* Instance();

    // Tells the station objects of the loaded map at that id and index that this manager ("" for
    // none) now stands there. With no station objects registered it changes nothing.
    virtual void AssignManager(const std::string& stationID, int stationIndex, const std::string& managerID);
};
