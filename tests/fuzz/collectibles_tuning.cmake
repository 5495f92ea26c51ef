# Collectibles tuning through the collectibles manager and the collectibles' rules, on a team of the
if(NOT TARGET client_fuzz_support)
    include(${CMAKE_CURRENT_LIST_DIR}/support/client_fuzz_support.cmake)
endif()
# stand-in SDK.
marquee_add_fuzz_target(NAME collectibles_tuning SOURCES ${CMAKE_CURRENT_LIST_DIR}/collectibles_tuning.cpp
    LIBS client_fuzz_support)
