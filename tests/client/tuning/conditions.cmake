# The maps records and the condition language, on a real team of the bundled game. The support
# library (the test world) is shared by the maps tests in maps.cmake; this file is included first.
add_library(maps_test_support STATIC ${CMAKE_CURRENT_LIST_DIR}/support/MapsTestWorld.cpp)
marquee_target_defaults(maps_test_support)
target_include_directories(maps_test_support PUBLIC "${CMAKE_CURRENT_LIST_DIR}")
target_link_libraries(maps_test_support PUBLIC client_test_support)

marquee_add_test(NAME client_tuning_conditions_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ConditionsTests.cpp
    LIBS maps_test_support)
