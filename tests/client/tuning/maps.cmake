# Maps, stations, upgrades and managers through the stand-in SDK.
marquee_add_test(NAME client_tuning_maps_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/MapsTests.cpp ${CMAKE_CURRENT_LIST_DIR}/ManagersTests.cpp
    LIBS maps_test_support)
