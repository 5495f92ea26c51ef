# The map screens: map selection's panel, the map-complete presentation and the map's celebration.
target_sources(client PRIVATE
    hud/GlobalUpgradesCategory.cpp
    hud/MapCompletePresentation.cpp
    hud/MapScreenTypes.cpp
    hud/TheaterPanel.cpp
    hud/TheaterSelectButton.cpp)
