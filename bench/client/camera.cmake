# One park camera frame with 300 selectable objects and one tap (goal: under 50 us).
marquee_add_benchmark(NAME camera_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/CameraBench.cpp
    LIBS client)
