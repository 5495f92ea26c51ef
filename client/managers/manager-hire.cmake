# Manager hire: the hire panel and screens, the managers screen and its grid, the slot's manager panel.
target_sources(client PRIVATE
    managers/HireManager.cpp
    managers/ManagerPanel.cpp
    managers/ManagerPurchase.cpp
    managers/ManagerPurchasedToaster.cpp
    managers/ManagerWidgetNew.cpp
    managers/NewManagersOffice.cpp)
