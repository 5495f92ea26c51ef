# The manager figure shown at a station.
target_sources(client PRIVATE
    managers/ManagerWorld.cpp)
