# Screen-side services that the conditions read: the map list of the map selection screen, the
# screen manager's active screen and the screens' UI registry entries.
target_sources(client PRIVATE
    ui/ScreenBase.cpp
    ui/ScreenManager.cpp
    ui/TheaterSelect.cpp
    ui/UIRegister.cpp)
