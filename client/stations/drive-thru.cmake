# Vehicle-served food and service stations: the drive-thru, its windows and window staff, the
# concession staff and their fetch spots, the VIP service station and its attendants.
target_sources(client PRIVATE
    stations/ConcessionEmployee.cpp
    stations/ConcessionWaypoint.cpp
    stations/DriveThru.cpp
    stations/DriveThruEmployee.cpp
    stations/DriveThruTypes.cpp
    stations/DriveThruWindow.cpp
    stations/StaffWaypoints.cpp
    stations/VIPService.cpp
    stations/VIPServiceEmployee.cpp)
