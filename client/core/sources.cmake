# Foundation services: the event bus and its records, the per-frame updater and singletons, the
# scene object registry, error telemetry, configuration and utilities.
target_sources(client PRIVATE
    core/EventManager.cpp
    core/ExceptionDisplay.cpp
    core/ExceptionListener.cpp
    core/GameClockHold.cpp
    core/GameDebug.cpp
    core/GameEvents/CurrencyEvents.cpp
    core/GameEvents/EventTypes.cpp
    core/GameEvents/LiveEventEvents.cpp
    core/GameEvents/StationEvents.cpp
    core/ListExtension.cpp
    core/SceneObjectExtension.cpp
    core/SimpleMathEquationParser.cpp
    core/StringExtension.cpp
    core/Updateable.cpp
    core/Updater.cpp)
