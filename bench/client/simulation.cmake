# The park simulation's full frame: 2,000 customers visiting 20 stations (goal: under 1 ms on one core).
marquee_add_benchmark(NAME simulation_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/SimulationBench.cpp
    LIBS park_test_support)
