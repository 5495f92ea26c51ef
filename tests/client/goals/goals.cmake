# The goal services: game stat counters, quests and acts, over the bundled game and the test goals of
# GoalsMap.
add_library(goals_test_support STATIC ${CMAKE_CURRENT_LIST_DIR}/support/GoalsTestWorld.cpp)
marquee_target_defaults(goals_test_support)
target_include_directories(goals_test_support PUBLIC "${CMAKE_CURRENT_LIST_DIR}")
target_link_libraries(goals_test_support PUBLIC maps_test_support)
target_compile_definitions(goals_test_support PRIVATE
    MARQUEE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    MARQUEE_PACKAGE_DIR="${MARQUEE_PACKAGE_DIR}")

marquee_add_test(NAME client_goals_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ActsManagerTests.cpp
            ${CMAKE_CURRENT_LIST_DIR}/BundledGoalsTests.cpp
            ${CMAKE_CURRENT_LIST_DIR}/GameStatsManagerTests.cpp
            ${CMAKE_CURRENT_LIST_DIR}/QuestRecordTests.cpp
            ${CMAKE_CURRENT_LIST_DIR}/QuestManagerTests.cpp
    LIBS goals_test_support)

# Manager quests need a loaded park.
marquee_add_test(NAME client_goals_park_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ManagerQuestTests.cpp
    LIBS park_test_support)

# The goals screen and the HUD's goals button on the game-screen fixture, used by taps.
marquee_add_test(NAME client_goals_screen_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ActsScreenTests.cpp
            ${CMAKE_CURRENT_LIST_DIR}/GoalsScreenTests.cpp
    LIBS game_screen_support)
target_compile_definitions(client_goals_screen_tests PRIVATE MARQUEE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

# Challenge runs on the game-screen fixture, used by taps: the list, the confirm, the header and the summary.
marquee_add_test(NAME client_goals_challenge_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ChallengeTests.cpp
    LIBS game_screen_support)
target_compile_definitions(client_goals_challenge_tests PRIVATE MARQUEE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
