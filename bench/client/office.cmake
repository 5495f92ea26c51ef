# The build office pushed with 30 stations (goal: under 2 ms of work in the push frame).
if(TARGET played_game_support)
    marquee_add_benchmark(NAME office_push_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/OfficePushBench.cpp
        LIBS played_game_support)
endif()
