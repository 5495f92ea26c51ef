marquee_add_benchmark(NAME qsdk_bridge_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/qsdk/BridgeBench.cpp
    LIBS client_test_support)
