# The answer of an event's completion ("CommandCompleteEvent") through the end screen's reader.
if(NOT TARGET client_fuzz_support)
    include(${CMAKE_CURRENT_LIST_DIR}/support/client_fuzz_support.cmake)
endif()
marquee_add_fuzz_target(NAME event_completion SOURCES ${CMAKE_CURRENT_LIST_DIR}/event_completion.cpp
    LIBS client_fuzz_support)
