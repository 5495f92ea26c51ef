# Display formats of amounts and countdowns.
marquee_add_benchmark(NAME economy_formats_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/EconomyFormatsBench.cpp
    LIBS client)
