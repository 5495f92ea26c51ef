# The camera's selection and focus contracts, focus targets, the world radial fill, material
# overrides of upgrade parts and the custom-map editor's questions.
target_sources(client PRIVATE
    world/CameraFocus.cpp
    world/CameraFocusBounds.cpp
    world/CustomEventMapPrefabManager.cpp
    world/MapEditorManagerUtils.cpp
    world/MaterialOverride.cpp
    world/WorldRadialFill.cpp)
