# The maps record tree: maps, stations, upgrades, managers with their levels, powers and rarities.
target_sources(client PRIVATE
    tuning/MapsTuning.cpp
    tuning/detail/Documents.cpp
    tuning/maps/Manager.cpp
    tuning/maps/ManagerStatsScope.cpp
    tuning/maps/ManagerPower.cpp
    tuning/maps/ManagerRarity.cpp
    tuning/maps/Map.cpp
    tuning/maps/Preference.cpp
    tuning/maps/Station.cpp
    tuning/maps/StationReference.cpp
    tuning/maps/Upgrade.cpp)
