# Navigation: agents moved per frame on a map-sized mesh, a path across the map, a map build.
marquee_add_benchmark(NAME engine_navigation_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/Navigation/NavigationBench.cpp
    LIBS engine_navigation)
