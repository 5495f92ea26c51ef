#pragma once

// AmbientWaterVehiclePool: the pool of boats passing by (SimManager's).

#include "simulation/traffic/TrafficFlowAmbientWaterVehicle.h"
#include "world/CustomObjectPool.h"

class AmbientWaterVehiclePool final : public CustomObjectPool<TrafficFlowAmbientWaterVehicle>
{
};
