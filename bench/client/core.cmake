# Event bus raise cost and the Updater tick (goals: a raise to 10 listeners under 200 ns; a tick over
# 5,000 objects under 0.3 ms without allocating).
marquee_add_benchmark(NAME client_core_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/core/FoundationBench.cpp
    LIBS client)
