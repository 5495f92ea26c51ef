# Server time and timers, currencies, costs, inventory and the number formats they show.
target_sources(client PRIVATE
    core/BigNumber.cpp
    core/DateTime.cpp
    core/NumberFormat.cpp
    core/TimeSpan.cpp
    core/TimeSpanExtension.cpp
    core/TimerUtils.cpp)
