# World touches, the camera handler, the custom-map editor and the registration of the world's view
# types (the graphics of the common library are listed in vantor/graphics.cmake).
target_sources(client PRIVATE
    world/CameraHandler.cpp
    world/InputHandler.cpp
    world/InputUIToWorld.cpp
    world/MapEditorBuildMenu.cpp
    world/MapEditorBuildMenuDetailsBar.cpp
    world/MapEditorBuildMenuHudButton.cpp
    world/MapEditorBuildMenuItem.cpp
    world/MapEditorManager.cpp
    world/MapEditorSelectAndMove.cpp
    world/MapEditorStationBlockout.cpp
    world/WorldViewTypes.cpp)
