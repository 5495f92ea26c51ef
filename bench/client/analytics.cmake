# The analytics plugin's frame statistics (goal: under 1 us, no allocation) and a catalogue event with
# ten parameters sent to both analytics services (goal: under 20 us).
marquee_add_benchmark(NAME analytics_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/AnalyticsBench.cpp
    LIBS client)
