# Server time and timers, currencies, costs, inventory and number formats.

# The team fixture of these tests and of tests/client/tuning/access.cmake.
add_library(economy_test_world STATIC ${CMAKE_CURRENT_LIST_DIR}/support/EconomyTestWorld.cpp)
marquee_target_defaults(economy_test_world)
target_include_directories(economy_test_world PUBLIC ${CMAKE_CURRENT_LIST_DIR}/support)
target_link_libraries(economy_test_world PUBLIC client_test_support client qsdkplugin GTest::gtest)

marquee_add_test(NAME client_core_time_formats_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/TimeFormatsTests.cpp ${CMAKE_CURRENT_LIST_DIR}/BigNumberTests.cpp
    LIBS client)
marquee_add_test(NAME client_core_server_time_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ServerTimeTests.cpp
    LIBS economy_test_world)
marquee_add_test(NAME client_core_economy_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/EconomyTests.cpp
    LIBS economy_test_world)
