# The developer tools: the developer menu, its game content and the console that drives it.
target_sources(client PRIVATE
    devtools/DebugMenu.cpp
    devtools/DebugMenuActivator.cpp
    devtools/DebugMenuButton.cpp
    devtools/DebugMenuButtonData.cpp
    devtools/DebugMenuList.cpp
    devtools/DebugPopup.cpp
    devtools/DevConsole.cpp
    devtools/GameDebugMenuData.cpp)
