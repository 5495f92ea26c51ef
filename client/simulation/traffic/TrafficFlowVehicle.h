#pragma once

// TrafficFlowVehicle: the base of every vehicle on the map's roads. Here: what customers and the
// simulation manager ask of a vehicle (whether it parked underground, sending it home); driving,
// parking and the path callbacks arrive with the traffic.

#include "core/Updateable.h"
#include "world/IObjectPoolInitializer.h"

class TrafficFlowVehicle : public Updateable, public IObjectPoolInitializer
{
public:
    void PoolInitialize() override {}

    // The vehicle stands in the underground parking (its passengers come up the stairs).
    virtual bool IsParkedUnderground() const { return m_ParkedUnderground; }
    void SetParkedUnderground(bool underground) { m_ParkedUnderground = underground; }
    // Leaves its parking spot and drives off the map.
    virtual void LeaveParkingSpotAndExitMap() { m_LeftParkingSpot = true; }
    bool HasLeftParkingSpot() const { return m_LeftParkingSpot; }

protected:
    bool m_ParkedUnderground = false;
    bool m_LeftParkingSpot = false;
};
