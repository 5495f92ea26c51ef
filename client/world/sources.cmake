# The world: the asset manager and library, asset lookups and the scene object pools.
target_sources(client PRIVATE
    world/AssetLibrary.cpp
    world/AssetManager.cpp
    world/KeyValueObjectPool.cpp
    world/MapStationIconsLookup.cpp
    world/ObjectPool.cpp
    world/WorldTypes.cpp)
