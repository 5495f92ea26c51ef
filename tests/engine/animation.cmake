# The animation module: curves, animators with their controllers, particle systems.
marquee_add_test(NAME engine_animation_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/Animation/CurveTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/Animation/AnimatorTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/Animation/ParticleSystemTests.cpp
    LIBS engine_animation
    LABELS engine)
