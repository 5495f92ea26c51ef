# The managers with many managers on the bundled game: the powers service's frame with 50 managers
# (goal: under 10 us when nothing ends), sorting a grid of 200 cards (goal: under 200 us) and filling the
# managers screen's grid with 200 managers (goal: under 2 ms).
if(TARGET played_game_support)
    marquee_add_benchmark(NAME managers_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/ManagersBench.cpp
        LIBS played_game_support)
    target_compile_definitions(managers_bench PRIVATE MARQUEE_PACKAGE_DIR="${MARQUEE_PACKAGE_DIR}")
endif()
