marquee_add_benchmark(NAME boot_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/boot/BootBench.cpp
    LIBS boot_test_support)
