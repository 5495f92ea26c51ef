# The traffic network: paths, splines, rows and the flow manager on a bare runtime, and the parking
# lot with its cars on the park harness over the traffic test map (TrafficMap/ over the park map).
marquee_add_test(NAME client_traffic_network_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/traffic/TrafficNetworkTests.cpp
    LIBS client)
marquee_add_test(NAME client_traffic_park_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/traffic/TrafficParkTests.cpp
    LIBS park_test_support)
target_compile_definitions(client_traffic_park_tests PRIVATE TRAFFIC_MAP_DIR="${CMAKE_CURRENT_LIST_DIR}/traffic/TrafficMap")
