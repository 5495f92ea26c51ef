# Dressing a map: decorations and accessories from tuning, and the event-map objects with their
# navigation mesh rebuild.
marquee_add_test(NAME client_world_map_dressing_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/CustomEventMapTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/DecorationsTests.cpp
    LIBS asset_test_world)
