# 2,000 people walking and queueing on the station test map (goal: a frame under 1 ms).
marquee_add_benchmark(NAME park_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ParkBench.cpp
    LIBS park_test_support)
