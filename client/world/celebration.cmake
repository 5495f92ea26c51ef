# The map scene's celebration of a completed map and the reference asset the screens reach it by.
target_sources(client PRIVATE
    world/MapCelebration.cpp
    world/MapCelebrationReference.cpp)
