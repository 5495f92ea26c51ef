# The acts manager's queries over the team and the script.
marquee_add_test(NAME client_goals_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ActsManagerTests.cpp
    LIBS maps_test_support)
