# The collectibles screen, its cells, the info popup with its card and the HUD's two buttons on the
# game-screen fixture, used by taps.
marquee_add_test(NAME client_collectibles_screen_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/CollectiblesScreenTests.cpp
            ${CMAKE_CURRENT_LIST_DIR}/CollectibleInfoTests.cpp
    LIBS game_screen_support)
target_compile_definitions(client_collectibles_screen_tests PRIVATE MARQUEE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
# The collectible screens that present and sell: the reward card through the scripts, the info popup's
# switch and manager pages, the store's collectible popup.
marquee_add_test(NAME client_collectibles_presentation_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/CollectiblePresentationTests.cpp
    LIBS game_screen_support native_analytics_support)
target_compile_definitions(client_collectibles_presentation_tests PRIVATE MARQUEE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
