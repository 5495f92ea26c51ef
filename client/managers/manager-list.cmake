# The two-tab manager list of the older layout, its rows and filter, the preference panel and badges,
# and the power and preference cards.
target_sources(client PRIVATE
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
