# The park filled again after a map load from the saved parking count.
target_sources(client PRIVATE
    simulation/WorldRepopulator.cpp)
