# The reward-opening screen: each kind of reward's card, the box and its taps, the closing refreshes.
marquee_add_test(NAME client_collectibles_gacha_screen_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/GachaScreenTests.cpp
    LIBS game_screen_support)
target_compile_definitions(client_collectibles_gacha_screen_tests PRIVATE MARQUEE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
# The poster box popup, opened by its screen id as the store opens it, and used by taps.
marquee_add_test(NAME client_collectibles_poster_box_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/PosterBoxTests.cpp
    LIBS game_screen_support)
# The list of a box's items and their chances from the scripts' odds.
marquee_add_test(NAME client_collectibles_gacha_info_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/GachaInfoDisplayTests.cpp
    LIBS game_screen_support)
# The box widget bound to a catalog product: it buys the box and presents what the script drew.
marquee_add_test(NAME client_collectibles_gacha_box_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/GachaBoxTests.cpp
    LIBS game_screen_support)
# The information screen about manager boxes: both boxes' odds on the map and the rarities' levels.
marquee_add_test(NAME client_collectibles_manager_gacha_info_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ManagerGachaInfoTests.cpp
    LIBS game_screen_support)
target_compile_definitions(client_collectibles_manager_gacha_info_tests PRIVATE MARQUEE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
