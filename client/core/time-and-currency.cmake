# Server time and timers, currencies, costs, inventory and item descriptions, the number formats they
# show, and the game's documents and texts as the foundation reads them.
target_sources(client PRIVATE
    core/BigNumber.cpp
    core/Cost.cpp
    core/Currency.cpp
    core/DateTime.cpp
    core/GameDocuments.cpp
    core/Inventory.cpp
    core/InventoryItem.cpp
    core/NumberFormat.cpp
    core/ServerTime.cpp
    core/ServerTimer.cpp
    core/TextLookup.cpp
    core/TimeSpan.cpp
    core/TimeSpanExtension.cpp
    core/TimerUtils.cpp
    core/TypeNameDescription.cpp)
