#pragma once

// TrafficFlowAmbientWaterVehicle: a boat that only passes by on the water. Here: the pooled kind; its
// routes arrive with the traffic.

#include "simulation/traffic/TrafficFlowVehicle.h"

class TrafficFlowAmbientWaterVehicle : public TrafficFlowVehicle
{
};
