# The collectibles screen switched to a tab of 60 cells, rebuilt from a fresh script answer (goal: under
# 8 ms).
if(TARGET played_game_support)
    marquee_add_benchmark(NAME collectibles_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/CollectiblesBench.cpp
        LIBS played_game_support)
    target_compile_definitions(collectibles_bench PRIVATE MARQUEE_PACKAGE_DIR="${MARQUEE_PACKAGE_DIR}")
endif()
