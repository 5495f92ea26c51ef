# The audio module: the middleware, the event emitter and the bundled audio project.
marquee_add_test(NAME engine_audio_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/Audio/AudioSystemTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/Audio/AudioEventEmitterTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/Audio/BundledProjectTests.cpp
    LIBS engine_audio
    LABELS engine)
