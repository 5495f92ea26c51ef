# The live events' per-frame queries over 20 cached events (goal: under 200 ns a query).
if(TARGET played_game_support)
    marquee_add_benchmark(NAME event_queries_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/EventQueriesBench.cpp
        LIBS played_game_support)
endif()
# The leaderboard's pooled list with 1,000 entries: the refill (goal: under 2 ms) and a scrolling
# frame (goal: under 50 us).
if(TARGET played_game_support)
    marquee_add_benchmark(NAME leaderboard_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/events/LeaderboardBench.cpp
        LIBS played_game_support)
endif()
