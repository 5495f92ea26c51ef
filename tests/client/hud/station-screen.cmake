# The station screen on the game-screen fixture, opened by a tap on the station in the world.
marquee_add_test(NAME client_hud_station_screen_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/StationScreenTests.cpp
    LIBS game_screen_support)
target_compile_definitions(client_hud_station_screen_tests PRIVATE MARQUEE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

# The construction popup and the station unlock and completion presentations on the game-screen fixture.
marquee_add_test(NAME client_hud_station_presentation_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/StationPresentationTests.cpp
    LIBS game_screen_support)
target_compile_definitions(client_hud_station_presentation_tests PRIVATE MARQUEE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

# The reward toaster of the HUD, fed by the reward events as the features raise them.
marquee_add_test(NAME client_hud_reward_toaster_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/RewardToasterTests.cpp
    LIBS game_screen_support)

# Reward items and the new-map reward screen on the game-screen fixture.
marquee_add_test(NAME client_hud_reward_item_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/RewardItemTests.cpp
    LIBS game_screen_support)

# The station rows of the manager preferences panel and the stats screen.
marquee_add_test(NAME client_hud_station_rows_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/StationRowsTests.cpp
    LIBS game_screen_support)
target_compile_definitions(client_hud_station_rows_tests PRIVATE MARQUEE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

# The station screen of the bundled game, reached by the scripted player.
marquee_add_test(NAME client_hud_station_screen_played_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/StationScreenPlayedTests.cpp
    LIBS played_game_support)
