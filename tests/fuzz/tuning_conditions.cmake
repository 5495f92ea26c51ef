# Tuning roots through the maps tuning model and the condition language, on a team of the stand-in SDK.
marquee_add_fuzz_target(NAME tuning_conditions SOURCES ${CMAKE_CURRENT_LIST_DIR}/tuning_conditions.cpp
    LIBS client_test_support)
