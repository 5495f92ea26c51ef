# The developer menu framework on a content of the test's own.
marquee_add_test(NAME client_devtools_menu_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/DebugMenuTests.cpp
    LIBS client)
# The game's developer menu through the real rules, and the console that drives it.
marquee_add_test(NAME client_devtools_game_menu_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/GameDebugMenuTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/support/DevMenuParkTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/support/DevMenuOpener.cpp
    LIBS park_test_support client_test_support)
# The tabs for offers, platform services, progress, managers, tutorials, the device and the simulations.
marquee_add_test(NAME client_devtools_game_menu_tabs_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/GameDebugMenuTabsTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/support/DevMenuParkTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/support/DevMenuOpener.cpp
    LIBS park_test_support client_test_support)
# On the bundled main scene: the developer popup on the debug layer, closed by a tap, and the menu's
# buttons that open the game's screens.
marquee_add_test(NAME client_devtools_debug_popup_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/DebugPopupTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/GameDebugMenuScreensTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/support/DevMenuOpener.cpp
    LIBS game_screen_support)
# The balance simulator: the "Simulate" tab on a map, the "Simulator" scene stepping the script's
# simulations and showing their log, and its bad input.
marquee_add_test(NAME client_devtools_simulator_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/SimulatorTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/support/DevMenuOpener.cpp
    LIBS game_screen_support)
# The developer overlays and test components in a scene of the test's own.
marquee_add_test(NAME client_devtools_overlays_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/DevOverlaysTests.cpp
    LIBS client)
