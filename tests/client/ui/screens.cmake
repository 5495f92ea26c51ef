# The screen framework: the screen manager and its layers, screens and ids, transitions, fade and touch
# locks, the older scale and slide transitions, the standard and loading popups, end to end through
# the event system and the view tree.
marquee_add_test(NAME client_ui_screens_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/ScreenLayerTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ScreenManagerTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/PopupTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ScreenAnimatorTests.cpp
    LIBS ui_test_support)
