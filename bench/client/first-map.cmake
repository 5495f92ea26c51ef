# The first map's whole park at its busiest, booted from the bundled package (goal: a frame under 1 ms).
if(TARGET played_game_support)
    marquee_add_benchmark(NAME first_map_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/FirstMapBench.cpp
        LIBS played_game_support)
endif()
