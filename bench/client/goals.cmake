# The quest records' share of a station purchase or upgrade: one UpdateStationEvent with 40 active quest
# records listening (goal: under 20 us).
if(TARGET played_game_support)
    marquee_add_benchmark(NAME goals_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/GoalsBench.cpp
        LIBS played_game_support)
endif()
