# The device's system language setting.
marquee_add_test(NAME engine_system_language_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/SystemLanguageTests.cpp
    LIBS engine
    LABELS engine)
