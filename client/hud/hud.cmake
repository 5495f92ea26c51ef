# The HUD's station screens: the upgrade screen, its upgrade buttons, upgrade bar and stat labels, the
# construction popup and the station unlock and completion presentations; the reward toaster,
# reward items and the new-map reward screen; the station rows of the manager and stats screens.
target_sources(client PRIVATE
    hud/HorizontalRewardItem.cpp
    hud/NewMapReward.cpp
    hud/RewardDisplay.cpp
    hud/RewardItem.cpp
    hud/RewardToaster.cpp
    hud/StationBurst.cpp
    hud/StationCompletePresentation.cpp
    hud/StationCompleteToaster.cpp
    hud/StationConstructionDisplay.cpp
    hud/StationDisplay.cpp
    hud/StationLink.cpp
    hud/StationManager.cpp
    hud/StationStatsBar.cpp
    hud/StationUnlockPresentation.cpp
    hud/UpgradeBar.cpp
    hud/UpgradeButton.cpp
    hud/UpgradeStat.cpp)
