# The managers' powers and their buttons, the figures at the stations, the preference badge, the manager cards and grid.
target_sources(client PRIVATE
    managers/ManagerBoostButton.cpp
    managers/ManagerBoostButtonWorld.cpp
    managers/ManagerBoostHandler.cpp
    managers/ManagerCell.cpp
    managers/ManagerCellInitializer.cpp
    managers/ManagerCellPooledGrid.cpp
    managers/ManagerDisplay.cpp
    managers/ManagerLevelProgress.cpp
    managers/ManagerPreference.cpp
    managers/ManagerTypes.cpp
    managers/ManagerWorld.cpp
    managers/StationManager3D.cpp)
