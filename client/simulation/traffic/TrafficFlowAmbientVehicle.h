#pragma once

// TrafficFlowAmbientVehicle: a car that only drives through the map on an ambient route and goes
// back to its pool at the route's end. Each pooled copy carries one random ambient car model.

#include "simulation/traffic/TrafficFlowVehicle.h"

class TrafficFlowAmbientVehicle : public TrafficFlowVehicle
{
public:
    // Makes the copy's model, once.
    void PoolInitialize() override;
};
