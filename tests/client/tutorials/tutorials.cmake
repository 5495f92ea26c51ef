# The tutorial manager's enabling and completion over the bundled game's tuning.
marquee_add_test(NAME client_tutorials_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/TutorialManagerTests.cpp
    LIBS maps_test_support)
