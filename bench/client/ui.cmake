# A standard popup pushed and popped with its fade on the game's screen canvas (goal: a frame of the
# transition under 50 us).
marquee_add_benchmark(NAME ui_screens_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ui/ScreenPopupBench.cpp
    LIBS client)

# A pooled list of 10,000 rows scrolled by one row a frame (goal: under 50 us a frame, no allocation
# after warm-up).
marquee_add_benchmark(NAME ui_pooled_list_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ui/PooledListBench.cpp
    LIBS client)
