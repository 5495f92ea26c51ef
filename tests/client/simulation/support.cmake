# The park test harness (support/ParkTestWorld.h), shared by the station and simulation tests and by
# later areas' park tests.
find_package(nlohmann_json REQUIRED)
add_library(park_test_support STATIC
    ${CMAKE_CURRENT_LIST_DIR}/support/CountingEmployee.cpp
    ${CMAKE_CURRENT_LIST_DIR}/support/LineVisitBehaviour.cpp
    ${CMAKE_CURRENT_LIST_DIR}/support/ParkSimWorld.cpp
    ${CMAKE_CURRENT_LIST_DIR}/support/ParkTestWorld.cpp)
marquee_target_defaults(park_test_support)
target_include_directories(park_test_support PUBLIC "${CMAKE_CURRENT_LIST_DIR}")
target_link_libraries(park_test_support PUBLIC client_test_support PRIVATE nlohmann_json::nlohmann_json)
target_compile_definitions(park_test_support PRIVATE MARQUEE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                                     MARQUEE_PACKAGE_DIR="${MARQUEE_PACKAGE_DIR}")

# The game-screen fixture (support/GameScreenWorld.h): the park test world with the main scene's screen
# canvas and HUD, screens opened by their ids and used by taps. Linked with LIBS game_screen_support.
add_library(game_screen_support STATIC ${CMAKE_CURRENT_LIST_DIR}/support/GameScreenWorld.cpp)
marquee_target_defaults(game_screen_support)
target_link_libraries(game_screen_support PUBLIC park_test_support marquee_player)
