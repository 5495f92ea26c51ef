#pragma once

// VehiclePool: the pool of customer cars (SimManager's).

#include "simulation/traffic/TrafficFlowCustomerVehicle.h"
#include "world/CustomObjectPool.h"

class VehiclePool final : public CustomObjectPool<TrafficFlowCustomerVehicle>
{
};
