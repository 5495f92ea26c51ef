# The two-tab manager list, its filter and the preferences panel on a test main scene of the older layout.
marquee_add_test(NAME client_managers_list_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ManagerListTests.cpp
    LIBS game_screen_support)
target_compile_definitions(client_managers_list_tests PRIVATE MARQUEE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

# The list's bundled content: its texts in both tables, the filter's layer, the "game" switches.
marquee_add_test(NAME client_managers_list_content_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ManagerListContentTests.cpp
    LIBS client nlohmann_json::nlohmann_json)
