# The drive-in: its showing cycle and rows, the tech tower's employee, the drive-in cleaner, the
# drive-in ticket booth, and the drive-in maps' customers.
target_sources(client PRIVATE
    stations/DriveIn.cpp
    stations/DriveInRow.cpp
    stations/DriveInCleaner.cpp
    stations/DriveInTicketBooth.cpp
    stations/TechTowerEmployee.cpp
    stations/DriveInTypes.cpp
    simulation/DriveInCustomer.cpp)
