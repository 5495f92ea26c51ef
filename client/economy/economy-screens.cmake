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
    economy/AssistantItem.cpp
    economy/AssistantsPopup.cpp
    economy/AssistantInfo.cpp
    economy/NewAssistantInfo.cpp
    economy/DropCardDay.cpp
    economy/DropCardActivePanel.cpp
    economy/DropCardPanel.cpp
    economy/GoldDropPopup.cpp
    economy/DropCardButton.cpp
    economy/DropCardItem.cpp
    economy/DropCardPopup.cpp
    economy/BoostReplaceConfirm.cpp
    economy/BoostLimitDisplay.cpp
    ui/PrefabSlot.cpp
    store/EStoreSection.cpp)
