# Animation benchmarks: curve evaluation and animators advanced per frame.
marquee_add_benchmark(NAME engine_animation_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/Animation/AnimationBench.cpp
    LIBS engine_animation)
