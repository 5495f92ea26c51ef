# The managers of later features as far as the maps records and the conditions use them.
marquee_add_test(NAME client_managers_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ManagerServicesTests.cpp
    LIBS maps_test_support)
