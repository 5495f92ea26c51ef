# The managers' powers and their buttons, the figures at the stations and the preference badge.
target_sources(client PRIVATE
    managers/ManagerBoostButton.cpp
    managers/ManagerBoostButtonWorld.cpp
    managers/ManagerBoostHandler.cpp
    managers/ManagerDisplay.cpp
    managers/ManagerPreference.cpp
    managers/ManagerTypes.cpp
    managers/ManagerWorld.cpp
    managers/StationManager3D.cpp)
