# The two-tab manager list of the older layout, its rows and filter, the preference panel and badges,
# the power and preference cards, and the odds rows of a box.
target_sources(client PRIVATE
    collectibles/PercentChance.cpp
    managers/ManagerBar.cpp
    managers/ManagerBarInitializer.cpp
    managers/ManagerFilter.cpp
    managers/ManagerFilterPanel.cpp
    managers/ManagerFilterToggle.cpp
    managers/ManagerListTypes.cpp
    managers/ManagerPreferencePanel.cpp
    managers/ManagerPreferences.cpp
    managers/ManagerWidget.cpp
    managers/PowerDisplay.cpp
    managers/PreferenceDisplay.cpp
    ui/ManagerBarPooledList.cpp)
