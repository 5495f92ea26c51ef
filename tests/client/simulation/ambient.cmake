# Ambient life (ski hill, skating rink, animals, decoration and exotic vehicle animations) on the
# ambient test map (AmbientMap/ over the station test map); the exotic car over the traffic test map.
marquee_add_test(NAME client_ambient_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/AmbientTests.cpp
    LIBS park_test_support)
target_compile_definitions(client_ambient_tests PRIVATE AMBIENT_MAP_DIR="${CMAKE_CURRENT_LIST_DIR}/AmbientMap"
    TRAFFIC_MAP_DIR="${CMAKE_CURRENT_LIST_DIR}/traffic/TrafficMap")
