# The managers' powers and their buttons, the figures at the stations, the preference badge, the manager cards and grid.
target_sources(client PRIVATE
    managers/ManagerBoostButton.cpp
    managers/ManagerBoostButtonWorld.cpp
    managers/ManagerBoostHandler.cpp
    managers/ManagerCell.cpp
    managers/ManagerCellInitializer.cpp
    managers/ManagerCellPooledGrid.cpp
    managers/ManagerDisplay.cpp
    managers/ManagerInfo.cpp
    managers/ManagerLevelBar.cpp
    managers/ManagerLevelInfo.cpp
    managers/ManagerLevelProgress.cpp
    managers/ManagerLevelUp.cpp
    managers/ManagerLevelUpButton.cpp
    managers/ManagerLookups.cpp
    managers/ManagerPagination.cpp
    managers/ManagerPreference.cpp
    managers/ManagerPromoteButton.cpp
    managers/ManagerReward.cpp
    managers/ManagerStarPortrait.cpp
    managers/ManagerTypes.cpp
    managers/ManagerWorld.cpp
    managers/StationManager3D.cpp)
