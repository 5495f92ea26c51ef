# "GetProductionRateData" through the bridge on the first map with every station bought (goal: a call
# under 200 us).
if(TARGET played_game_support)
    marquee_add_benchmark(NAME production_rate_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/ProductionRateBench.cpp
        LIBS played_game_support)
endif()
