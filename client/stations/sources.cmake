# Attraction stations: the station base with its levels, visuals and construction state, lines and
# crowds, station behaviours, staff, waypoints, and the park's type registration.
target_sources(client PRIVATE
    stations/Cleaner.cpp
    stations/ConstructionFX.cpp
    stations/Crowd.cpp
    stations/CustomerAnimEvents.cpp
    stations/Employee.cpp
    stations/Line.cpp
    stations/NewStationMarker.cpp
    stations/ParkTypes.cpp
    stations/Prop.cpp
    stations/Station.cpp
    stations/StationBehaviour.cpp
    stations/StationConstructionFX_Temp.cpp
    stations/StationConstructionManager.cpp
    stations/Table.cpp
    stations/TrampolineBehaviour.cpp
    stations/Waypoint.cpp)
