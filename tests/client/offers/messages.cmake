# The inbox and the prompts on the game-screen fixture.
marquee_add_test(NAME client_inbox_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/InboxTests.cpp
    LIBS game_screen_support)
marquee_add_test(NAME client_prompts_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/PromptsTests.cpp
    LIBS game_screen_support)
