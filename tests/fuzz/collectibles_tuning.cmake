# Collectibles tuning through the collectibles manager and the collectibles' rules, on a team of the
# stand-in SDK.
marquee_add_fuzz_target(NAME collectibles_tuning SOURCES ${CMAKE_CURRENT_LIST_DIR}/collectibles_tuning.cpp
    LIBS client_test_support)
