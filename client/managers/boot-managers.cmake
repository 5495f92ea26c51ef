# The managers of later features with what the boot flow and the script's notifications call.
target_sources(client PRIVATE
    managers/AdManager.cpp
    managers/AssistantsManager.cpp
    managers/BoostManager.cpp
    managers/Catalog.cpp
    managers/CatalogItem.cpp
    managers/ChallengesManager.cpp
    managers/FBAdTrackingWrapper.cpp
    managers/GameStatsManager.cpp
    managers/GoldDropManager.cpp
    managers/LocalNotificationManager.cpp
    managers/PiggyBankManager.cpp
    managers/QuestManager.cpp
    managers/SalesOffersManager.cpp
    managers/SingularManager.cpp
    managers/TipsManager.cpp)
