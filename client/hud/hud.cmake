# The HUD's station screen: the upgrade screen, its upgrade buttons, upgrade bar and stat labels.
target_sources(client PRIVATE
    hud/StationDisplay.cpp
    hud/StationManager.cpp
    hud/UpgradeBar.cpp
    hud/UpgradeButton.cpp
    hud/UpgradeStat.cpp)
