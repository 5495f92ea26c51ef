# The navigation module: mesh builds, sampling, paths, agents and rebuilds.
marquee_add_test(NAME engine_navigation_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/Navigation/NavigationTests.cpp
    LIBS engine_navigation
    LABELS engine)
# Baked meshes: the package's files, their reader and the bake (the module's own headers too).
marquee_add_test(NAME engine_navigation_bake_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/Navigation/NavMeshBakeTests.cpp
    LIBS engine_navigation
    LABELS engine)
target_include_directories(engine_navigation_bake_tests PRIVATE "${PROJECT_SOURCE_DIR}/engine/src")
target_include_directories(engine_navigation_bake_tests SYSTEM PRIVATE "${RECAST_INCLUDE_DIR}")
