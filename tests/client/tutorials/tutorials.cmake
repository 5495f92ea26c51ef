# The tutorial manager's enabling and completion over the bundled game's tuning, the steps as tuning
# writes them, the runner on its host, and the script's tips manager.
marquee_add_test(NAME client_tutorials_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/StaticTipsTests.cpp
            ${CMAKE_CURRENT_LIST_DIR}/TipScriptTests.cpp
            ${CMAKE_CURRENT_LIST_DIR}/TutorialManagerTests.cpp
            ${CMAKE_CURRENT_LIST_DIR}/TutorialRunnerTests.cpp
            ${CMAKE_CURRENT_LIST_DIR}/TutorialStepTests.cpp
    LIBS maps_test_support)
target_include_directories(client_tutorials_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../boot)

# Which tutorial runs, over the boots of a player, on the boot harness.
marquee_add_test(NAME client_tutorials_boot_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/TipsBootTests.cpp
            ${CMAKE_CURRENT_LIST_DIR}/TutorialManagerBootTests.cpp
    LIBS boot_test_support)

# The welcome tutorial on the bundled content, played through its popups from a new player's boot.
marquee_add_test(NAME client_welcome_tutorial_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/WelcomeTutorialBootTests.cpp
    LIBS boot_test_support marquee_player)

# The tutorial popup's arrow and input filter on the main scene over a station map.
marquee_add_test(NAME client_tutorial_pointer_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/TutorialPointerTests.cpp
    LIBS game_screen_support)

# The tips toast over the park with the bundled tips, as the player sees it after closing a screen.
marquee_add_test(NAME client_tips_toast_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/TipsToastTests.cpp
    LIBS game_screen_support native_analytics_support)
target_compile_definitions(client_tips_toast_tests PRIVATE MARQUEE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

# The manager and feature tutorial templates on the main scene over the station screen map, through
# the screens they teach.
marquee_add_test(NAME client_template_tutorial_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/FeatureTutorialTests.cpp
            ${CMAKE_CURRENT_LIST_DIR}/ManagerTutorialTests.cpp
    LIBS game_screen_support)
target_compile_definitions(client_template_tutorial_tests PRIVATE MARQUEE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
