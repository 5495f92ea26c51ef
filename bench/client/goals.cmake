# The quest records' share of a station purchase or upgrade: one UpdateStationEvent with 40 active quest
# records listening (goal: under 20 us).
if(TARGET client_test_support)
    marquee_add_benchmark(NAME goals_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/GoalsBench.cpp
        LIBS client_test_support)
endif()
