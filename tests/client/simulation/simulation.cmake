# People of the park on the station test map, through the park harness.
marquee_add_test(NAME client_simulation_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/LocomotorTests.cpp ${CMAKE_CURRENT_LIST_DIR}/PeopleTests.cpp
    LIBS park_test_support)
