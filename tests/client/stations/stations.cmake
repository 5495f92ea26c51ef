# The station framework on the station test map (StationTestMap/), through the park harness.
marquee_add_test(NAME client_stations_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/StationServiceTests.cpp
            ${CMAKE_CURRENT_LIST_DIR}/StationLevelsTests.cpp
            ${CMAKE_CURRENT_LIST_DIR}/LineTests.cpp
            ${CMAKE_CURRENT_LIST_DIR}/StationBehaviourTests.cpp
    LIBS park_test_support)
