# Tuning roots through the maps tuning model and the condition language, on a team of the stand-in SDK.
if(NOT TARGET client_fuzz_support)
    include(${CMAKE_CURRENT_LIST_DIR}/support/client_fuzz_support.cmake)
endif()
marquee_add_fuzz_target(NAME tuning_conditions SOURCES ${CMAKE_CURRENT_LIST_DIR}/tuning_conditions.cpp
    LIBS client_fuzz_support)
