# The reward tiers of an event leaderboard through the leaderboard screen's tier reader.
marquee_add_fuzz_target(NAME leaderboard_tiers SOURCES ${CMAKE_CURRENT_LIST_DIR}/leaderboard_tiers.cpp
    LIBS client_test_support)
