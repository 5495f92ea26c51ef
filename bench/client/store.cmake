# The store pushed with the bundled layout until its first drawn frame (goal: under 16 ms).
if(TARGET played_game_support)
    marquee_add_benchmark(NAME store_push_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/StorePushBench.cpp
        LIBS played_game_support)
endif()
