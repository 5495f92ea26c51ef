# The answer of an event's completion ("CommandCompleteEvent") through the end screen's reader.
marquee_add_fuzz_target(NAME event_completion SOURCES ${CMAKE_CURRENT_LIST_DIR}/event_completion.cpp
    LIBS client_test_support)
