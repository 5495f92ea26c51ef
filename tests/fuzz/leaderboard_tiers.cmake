# The reward tiers of an event leaderboard through the leaderboard screen's tier reader.
if(NOT TARGET client_fuzz_support)
    include(${CMAKE_CURRENT_LIST_DIR}/support/client_fuzz_support.cmake)
endif()
marquee_add_fuzz_target(NAME leaderboard_tiers SOURCES ${CMAKE_CURRENT_LIST_DIR}/leaderboard_tiers.cpp
    LIBS client_fuzz_support)
