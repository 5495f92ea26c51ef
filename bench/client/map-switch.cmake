marquee_add_benchmark(NAME map_switch_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/world/MapSwitchBench.cpp
    LIBS map_loader_test_support)
