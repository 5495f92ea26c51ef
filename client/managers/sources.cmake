# The managers of later features, with the members that the maps records and the conditions use.
target_sources(client PRIVATE
    managers/ActsManager.cpp
    managers/AnalyticsManager.cpp
    managers/CollectiblesManager.cpp
    managers/EventsManager.cpp
    managers/FranchiseManager.cpp
    managers/MapLoader.cpp
    managers/SimManager.cpp
    managers/TutorialManager.cpp)
