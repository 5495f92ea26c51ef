# A standard popup pushed and popped with its fade on the game's screen canvas (goal: a frame of the
# transition under 50 us).
marquee_add_benchmark(NAME ui_screens_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ui/ScreenPopupBench.cpp
    LIBS client)
