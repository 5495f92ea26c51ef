# Map loading and dressing: the map loader's loading screens, decorations and the event-map data.
target_sources(client PRIVATE
    world/CustomEventMapData.cpp
    world/CustomEventMapPrefabData.cpp
    world/DecorationsLoader.cpp
    world/DownloadProgress.cpp
    world/MapLoadingTypes.cpp)
