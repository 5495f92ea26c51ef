# Graphics of the common library: quality profiles matched against device files (the bundled rule sets
# and the test's own) and the render effects on the render records.
marquee_add_test(NAME client_vantor_graphics_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/QualityProfileTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/RenderEffectsTests.cpp
    LIBS client)
