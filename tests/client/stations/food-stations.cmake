# The station contract fixture (support/StationContract.h): the park harness with the bundled station
# prefabs, shared by the tests of station types.
add_library(station_contract_support STATIC ${CMAKE_CURRENT_LIST_DIR}/support/StationContract.cpp)
marquee_target_defaults(station_contract_support)
target_include_directories(station_contract_support PUBLIC "${CMAKE_CURRENT_LIST_DIR}")
target_link_libraries(station_contract_support PUBLIC park_test_support)
target_compile_definitions(station_contract_support PRIVATE MARQUEE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

# The food, drink and walk-through stations from their bundled prefabs: the behaviour contract over
# every type, then each type's own cycle.
marquee_add_test(NAME client_food_stations_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/StationContractTests.cpp
            ${CMAKE_CURRENT_LIST_DIR}/BarTests.cpp
            ${CMAKE_CURRENT_LIST_DIR}/BuffetTests.cpp
            ${CMAKE_CURRENT_LIST_DIR}/WalkThroughStationTests.cpp
            ${CMAKE_CURRENT_LIST_DIR}/KaraokeTests.cpp
    LIBS station_contract_support)
