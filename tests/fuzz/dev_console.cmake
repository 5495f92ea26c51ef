# The developer console's lines over a menu of the target's own, on a running SDK and team.
marquee_add_fuzz_target(NAME dev_console SOURCES ${CMAKE_CURRENT_LIST_DIR}/dev_console.cpp
    LIBS client_test_support)
