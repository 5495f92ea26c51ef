# The collectibles' rules of the bundled scripts and tuning, and the collectibles manager.
marquee_add_test(NAME client_collectibles_rules_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/CollectibleRulesTests.cpp
    LIBS economy_test_world)
marquee_add_test(NAME client_collectibles_manager_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/CollectiblesManagerTests.cpp
    LIBS economy_test_world nlohmann_json::nlohmann_json)
