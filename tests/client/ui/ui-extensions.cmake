# Extensions over the UI canvas and renderers: screen rectangles, eased scrolls, material copies.
marquee_add_test(NAME client_ui_extensions_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/UIExtensionsTests.cpp
    LIBS client)
