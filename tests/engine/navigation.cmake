# The navigation module: mesh builds, sampling, paths, agents and rebuilds.
marquee_add_test(NAME engine_navigation_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/Navigation/NavigationTests.cpp
    LIBS engine_navigation
    LABELS engine)
