# The park's simulation manager: pools, arrivals, stations and itineraries.
target_sources(client PRIVATE
    simulation/SimManager.cpp)
