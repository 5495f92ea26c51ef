# Boost box odds and event offer tuning through the event popups' readers, on a team of the stand-in SDK.
if(NOT TARGET client_fuzz_support)
    include(${CMAKE_CURRENT_LIST_DIR}/support/client_fuzz_support.cmake)
endif()
marquee_add_fuzz_target(NAME event_offer_tuning SOURCES ${CMAKE_CURRENT_LIST_DIR}/event_offer_tuning.cpp
    LIBS client_fuzz_support)
