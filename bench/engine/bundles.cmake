# Asset bundles: a 200-object map scene loaded from a bundle in the engine's cache.
marquee_add_benchmark(NAME engine_bundles_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/Bundles/MapSceneBench.cpp
    LIBS engine_bundles bundle_test_support)
