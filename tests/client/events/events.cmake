# The events manager's queries over the team and the script.
marquee_add_test(NAME client_events_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/EventsManagerTests.cpp
    LIBS maps_test_support)
# The live-event schedule cache and unlock state on the game-screen fixture.
marquee_add_test(NAME client_events_schedule_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/EventScheduleTests.cpp
    LIBS game_screen_support)
# The place text of a finished event.
marquee_add_test(NAME client_events_place_text_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/EventPlaceTextTests.cpp
    LIBS client)
# Milestones, claims, the join offer, the roll and the leaderboard rank through the real scripts.
marquee_add_test(NAME client_events_milestones_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/EventMilestonesTests.cpp
    LIBS game_screen_support)
# The leaderboard row and its entry record.
marquee_add_test(NAME client_events_leaderboard_entry_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/LeaderboardEntryTests.cpp
    LIBS game_screen_support)
# The bundled live event entered through the map loader and played.
marquee_add_test(NAME client_events_bundled_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/BundledEventTests.cpp
    LIBS map_loader_test_support)
# The event offer screen, the reward-info popup and the boost box odds on the game screens.
marquee_add_test(NAME client_events_popups_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/EventPopupsTests.cpp
    LIBS game_screen_support native_analytics_support)
# The way into a live event: the HUD's events button, the menu entry, the events list, its cards and the
# start popup, on the game-screen fixture.
marquee_add_test(NAME client_events_list_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/EventsListTests.cpp
    LIBS game_screen_support)
# The live-event header of the HUD on the game-screen fixture.
marquee_add_test(NAME client_events_header_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/EventHeaderTests.cpp
    LIBS game_screen_support)
# The milestones screen and its rows on the game-screen fixture.
marquee_add_test(NAME client_events_milestone_popup_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/EventMilestonePopupTests.cpp
    LIBS game_screen_support)
# The end popup of a live event and the script's completion rules on the game-screen fixture.
marquee_add_test(NAME client_events_ended_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/EventEndedTests.cpp
    LIBS game_screen_support native_analytics_support)
# The leaderboard screen on the game-screen fixture.
marquee_add_test(NAME client_events_leaderboard_display_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/LeaderboardDisplayTests.cpp
    LIBS game_screen_support)
# The started-event presentation and its reward tiles on the game-screen fixture.
marquee_add_test(NAME client_events_started_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/EventStartedTests.cpp
    LIBS game_screen_support)
