# The challenge header's frame during a run of the bundled challenge (goal: under 15 us of work).
if(TARGET played_game_support)
    marquee_add_benchmark(NAME challenge_header_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/ChallengeHeaderBench.cpp
        LIBS played_game_support)
endif()
