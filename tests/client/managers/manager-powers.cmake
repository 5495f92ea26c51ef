# Manager powers on the game-screen fixture: the power service, the power buttons, the figure.
marquee_add_test(NAME client_managers_power_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ManagerPowerTests.cpp
    LIBS game_screen_support)
target_compile_definitions(client_managers_power_tests PRIVATE MARQUEE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

# The manager grid of the slot's manager screen: the cards' order, levels, progress and stations.
marquee_add_test(NAME client_managers_grid_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ManagerGridTests.cpp
    LIBS game_screen_support)
target_compile_definitions(client_managers_grid_tests PRIVATE MARQUEE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

# Manager info and the reward card: pages, assign and swap, promotion and its presentation.
marquee_add_test(NAME client_managers_info_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ManagerInfoTests.cpp
    LIBS game_screen_support)
target_compile_definitions(client_managers_info_tests PRIVATE MARQUEE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

# The hire screen's boxes as the SDK answers them: price and whether a box can still award.
marquee_add_test(NAME client_managers_box_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ManagerBoxTests.cpp
    LIBS game_screen_support)

# The large manager card as it is made: its parent's size and its particle layer.
marquee_add_test(NAME client_managers_reward_layout_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ManagerRewardLayoutTests.cpp
    LIBS client)

# Manager hire and the managers screens: the HUD's managers button, the hire screen's boxes by each
# payment, the slot's manager screen with its panel, sort and boost all, bad box tuning.
marquee_add_test(NAME client_managers_hire_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ManagerHireTests.cpp
    LIBS game_screen_support)
target_compile_definitions(client_managers_hire_tests PRIVATE MARQUEE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
