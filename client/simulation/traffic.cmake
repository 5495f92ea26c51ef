# The traffic network: paths and splines, the flow manager, parking rows, places and vehicle lines,
# the vehicles and their pools, and the parking-lot station.
target_sources(client PRIVATE
    simulation/traffic/CatmullRomSpline.cpp
    simulation/traffic/TrafficFlowAmbientVehicle.cpp
    simulation/traffic/TrafficFlowAmbientWaterVehicle.cpp
    simulation/traffic/TrafficFlowCurvedPath.cpp
    simulation/traffic/TrafficFlowCustomerVehicle.cpp
    simulation/traffic/TrafficFlowManager.cpp
    simulation/traffic/TrafficFlowParkingLot.cpp
    simulation/traffic/TrafficFlowParkingRow.cpp
    simulation/traffic/TrafficFlowParkingSpot.cpp
    simulation/traffic/TrafficFlowPath.cpp
    simulation/traffic/TrafficFlowStraightPath.cpp
    simulation/traffic/TrafficFlowVehicle.cpp
    simulation/traffic/TrafficFlowVehicleLine.cpp
    simulation/traffic/TrafficTypes.cpp)
