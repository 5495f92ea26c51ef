# Server time and timers, currencies, costs, inventory and the number formats they show.
target_sources(client PRIVATE
    core/BigNumber.cpp
    core/Cost.cpp
    core/Currency.cpp
    core/DateTime.cpp
    core/Inventory.cpp
    core/InventoryItem.cpp
    core/NumberFormat.cpp
    core/ServerTime.cpp
    core/ServerTimer.cpp
    core/TimeSpan.cpp
    core/TimeSpanExtension.cpp
    core/TimerUtils.cpp)
