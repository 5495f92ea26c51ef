# The station upgrade screen of a stand with eight upgrades: the push frame (goal: under 1 ms of work)
# and one purchase from the price button's click to the refreshed screen, less the script's command
# (goal: under 300 us).
marquee_add_benchmark(NAME station_screen_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/hud/StationScreenBench.cpp
    LIBS game_screen_support)
