#pragma once

// TrafficFlowAmbientVehicle: a car that only drives through the map. Here: the pooled kind; its routes
// arrive with the traffic.

#include "simulation/traffic/TrafficFlowVehicle.h"

class TrafficFlowAmbientVehicle : public TrafficFlowVehicle
{
};
