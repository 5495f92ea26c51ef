# Event bus and records, per-frame updater and singletons, scene object registry, utilities and
# error telemetry.
marquee_add_test(NAME client_core_foundation_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/EventManagerTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ExtensionsTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/GameClockHoldTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/GameEventsTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ObjectRegistryTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/SingletonTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/UpdaterTests.cpp
    LIBS client)

find_package(nlohmann_json REQUIRED)
# The parts that need the SDK running: telemetry and records built from nodes.
marquee_add_test(NAME client_core_foundation_sdk_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/GameEventsNodeTests.cpp ${CMAKE_CURRENT_LIST_DIR}/TelemetryTests.cpp
    LIBS client_test_support nlohmann_json::nlohmann_json)

# The foundation stands alone: client/vantor, client/qsdk and client/core include nothing above them.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME FoundationLayers.IncludeNothingAboveThem
    COMMAND Python3::Interpreter "${PROJECT_SOURCE_DIR}/tools/check_layers.py" "${PROJECT_SOURCE_DIR}/client")
