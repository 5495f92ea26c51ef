# The bundled game played headless: booted in the test's process as the app boots it, from a fresh
# data folder, with fixed frames and seeded randomness (support/PlayedGame.h). The first map's park
# benchmark uses the same driver.
add_library(played_game_support STATIC ${CMAKE_CURRENT_LIST_DIR}/support/PlayedGame.cpp)
marquee_target_defaults(played_game_support)
target_include_directories(played_game_support PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(played_game_support PUBLIC client qsdkplugin marquee_player)
target_compile_definitions(played_game_support PRIVATE MARQUEE_PACKAGE_DIR="${MARQUEE_PACKAGE_DIR}")
if(TARGET content_package)
    add_dependencies(played_game_support content_package)
endif()

marquee_add_test(NAME client_world_play_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/PlayTests.cpp
    LIBS played_game_support
    LABELS play)

# The bundled game played from a package copy whose tuning holds values the game cannot use.
marquee_add_test(NAME client_world_bad_tuning_play_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/BadTuningPlayTests.cpp
    LIBS played_game_support
    LABELS play)
target_include_directories(client_world_bad_tuning_play_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../boot)

# The scripted player over the played game's frames.
marquee_add_test(NAME client_world_scripted_play_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ScriptedPlayTests.cpp
    LIBS played_game_support
    LABELS play)

# A VIP visit claimed by a watched video through the reward popup, and the run summary's count.
marquee_add_test(NAME client_world_vip_play_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/VIPPlayTests.cpp
    LIBS played_game_support marquee_app
    LABELS play)

# The player's main loop (goals, the map-complete presentation, map selection, the next map) played by
# the scripted player on a package copy with quick goals.
marquee_add_test(NAME client_world_main_loop_play_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/MainLoopPlayTests.cpp
    LIBS played_game_support
    LABELS play)
target_include_directories(client_world_main_loop_play_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../boot)

# The bundled challenge played to its claim by taps on the played game.
marquee_add_test(NAME client_world_challenge_play_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ChallengePlayTests.cpp
    LIBS played_game_support
    LABELS play)

# The scripted player on the bundled live event's map: each milestone's reward screen tapped through,
# then back to its map through map selection.
marquee_add_test(NAME client_world_event_map_play_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/EventMapPlayTests.cpp
    LIBS played_game_support
    LABELS play)
