# The collectibles' rules of the bundled scripts and tuning, and the collectibles manager.
marquee_add_test(NAME client_collectibles_rules_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/CollectibleRulesTests.cpp
    LIBS economy_test_world)
marquee_add_test(NAME client_collectibles_manager_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/CollectiblesManagerTests.cpp
    LIBS economy_test_world nlohmann_json::nlohmann_json)

# The park wearing the owned collectible models, on the played bundled game, and the summary's count.
marquee_add_test(NAME client_collectibles_worn_play_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/CollectiblesWornPlayTests.cpp
    LIBS played_game_support marquee_app
    LABELS play)
# The boxes' rules of the bundled scripts and tuning: odds, box ids, bought poster boxes and their report.
marquee_add_test(NAME client_collectibles_box_rules_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/BoxRulesTests.cpp
    LIBS economy_test_world)
# The first map's billboard on the played bundled game, and the customers that look at it.
marquee_add_test(NAME client_collectibles_billboard_play_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/BillboardPlayTests.cpp
    LIBS played_game_support marquee_app
    LABELS play)
