# The HUD's side buttons and menus, the stats screen and the options screens on the game-screen
# fixture, reached as the player reaches them.
marquee_add_test(NAME client_hud_menus_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/HudMenusTests.cpp
    LIBS game_screen_support)
target_compile_definitions(client_hud_menus_tests PRIVATE MARQUEE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

marquee_add_test(NAME client_hud_stats_screen_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/StatsScreenTests.cpp
    LIBS game_screen_support)
target_compile_definitions(client_hud_stats_screen_tests PRIVATE MARQUEE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

marquee_add_test(NAME client_hud_options_screen_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/OptionsScreenTests.cpp
    LIBS game_screen_support)
target_compile_definitions(client_hud_options_screen_tests PRIVATE MARQUEE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

marquee_add_test(NAME client_hud_purchase_indicator_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/StationPurchaseIndicatorTests.cpp
    LIBS game_screen_support)
target_compile_definitions(client_hud_purchase_indicator_tests PRIVATE MARQUEE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

marquee_add_test(NAME client_hud_office_world_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ManagersOfficeWorldTests.cpp
    LIBS game_screen_support)
target_compile_definitions(client_hud_office_world_tests PRIVATE MARQUEE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

marquee_add_test(NAME client_hud_office_screen_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ManagersOfficeTests.cpp
    LIBS game_screen_support)
target_compile_definitions(client_hud_office_screen_tests PRIVATE MARQUEE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

# The bundled game's world stations where the office and the presentations look for them.
marquee_add_test(NAME client_hud_bundled_station_registry_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/BundledStationRegistryTests.cpp
    LIBS played_game_support
    LABELS play)

# The bundled first map's office character by the build office.
marquee_add_test(NAME client_hud_bundled_office_character_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/BundledOfficeCharacterTests.cpp
    LIBS played_game_support
    LABELS play)

marquee_add_test(NAME client_hud_map_screens_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/MapScreensTests.cpp
    LIBS game_screen_support)
target_compile_definitions(client_hud_map_screens_tests PRIVATE MARQUEE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
