# The HUD's side buttons, menus and counters, and the stats, options and notification screens.
target_sources(client PRIVATE
    hud/CommercialDisplay.cpp
    hud/CommunityDisplay.cpp
    hud/GlobalMenu.cpp
    hud/HudIconAnimEvents.cpp
    hud/HudMenuTypes.cpp
    hud/HudTuning.cpp
    hud/ManagersOffice.cpp
    hud/ManagersOfficeWorld.cpp
    hud/MenuButtons.cpp
    hud/NotificationsDisplay.cpp
    hud/OptionsButton.cpp
    hud/OptionsDisplay.cpp
    hud/OptionsNotificationManager.cpp
    hud/OptionsNotificationToggle.cpp
    hud/OptionsPanel.cpp
    hud/OptionsWhatsNew.cpp
    hud/ResidentialDisplay.cpp
    hud/StationBar.cpp
    hud/StationHudButton.cpp
    hud/StationStatsBar.cpp
    hud/StatWidget.cpp
    hud/StatsDisplay.cpp
    hud/StatsExpandablePanel.cpp
    hud/StatsHudButton.cpp
    hud/WorkType.cpp)
