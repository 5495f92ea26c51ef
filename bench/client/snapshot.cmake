# One game-state snapshot on the first map with every station bought (goal: under 5 ms).
if(TARGET played_game_support)
    marquee_add_benchmark(NAME snapshot_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/SnapshotBench.cpp
        LIBS played_game_support)
endif()
