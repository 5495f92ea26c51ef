# The economy's screens and HUD pieces: the boost HUD widgets, the marketing boost screen, the boost rows
# and replace screens (the currency headers live with the UI framework in ui/).
target_sources(client PRIVATE
    economy/BoostActiveGlow.cpp
    economy/BoostBar.cpp
    ui/BoostBarPooledList.cpp
    ui/CurrencyDisplay.cpp
    store/NewStore.cpp
    economy/BoostButton.cpp
    economy/MarketingBoost.cpp
    economy/OfflineEarningsDisplay.cpp
    economy/BusServiceDisplay.cpp
    economy/BusServiceListener.cpp
    economy/CleaningServiceDisplay.cpp
    economy/CleaningServiceListener.cpp
    economy/AssistantPanel.cpp
    economy/BoostReplaceConfirm.cpp
    economy/BoostLimitDisplay.cpp
    ui/PrefabSlot.cpp
    store/EStoreSection.cpp)
