# 300 vehicles on the traffic test map's roads (goal: a frame under 0.5 ms).
marquee_add_benchmark(NAME traffic_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/TrafficBench.cpp
    LIBS park_test_support)
target_compile_definitions(traffic_bench PRIVATE
    TRAFFIC_MAP_DIR="${PROJECT_SOURCE_DIR}/tests/client/simulation/traffic/TrafficMap")
