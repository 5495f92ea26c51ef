#pragma once

// TrafficFlowAmbientWaterVehicle: a boat that only passes by on an ambient water route and goes back
// to the boat pool at the route's end. Each pooled copy carries one random boat model.

#include "simulation/traffic/TrafficFlowVehicle.h"

class TrafficFlowAmbientWaterVehicle : public TrafficFlowVehicle
{
public:
    // Makes the copy's model, once.
    void PoolInitialize() override;
};
