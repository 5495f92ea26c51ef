# The scene music of the bundled maps, over the bundled game booted as the app boots it.
marquee_add_test(NAME client_ui_map_music_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/MapMusicTests.cpp
    LIBS map_loader_test_support)
