# The park simulation's full frame: 2,000 customers visiting 20 stations (goal: under 0.5 ms on one core; 10,000 customers under 2.5 ms).
marquee_add_benchmark(NAME simulation_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/SimulationBench.cpp
    LIBS park_test_support)
