# Pushing map selection with ten maps in tuning (goal: under 2 ms of work in the push frame).
if(TARGET played_game_support)
    marquee_add_benchmark(NAME map_selection_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/MapSelectionBench.cpp
        LIBS played_game_support)
    target_include_directories(map_selection_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests/client/boot)
endif()
