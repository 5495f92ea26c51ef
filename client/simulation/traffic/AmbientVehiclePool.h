#pragma once

// AmbientVehiclePool: the pool of cars driving through (SimManager's).

#include "simulation/traffic/TrafficFlowAmbientVehicle.h"
#include "world/CustomObjectPool.h"

class AmbientVehiclePool final : public CustomObjectPool<TrafficFlowAmbientVehicle>
{
};
