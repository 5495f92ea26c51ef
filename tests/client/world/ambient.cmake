# Ambient life of the bundled first map, over the bundled package.
marquee_add_test(NAME client_world_bundled_ambient_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/BundledAmbientTests.cpp
    LIBS asset_test_world)
