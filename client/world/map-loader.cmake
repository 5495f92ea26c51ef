# The map loader: loading and switching maps, events and challenges.
target_sources(client PRIVATE
    world/MapLoader.cpp)
