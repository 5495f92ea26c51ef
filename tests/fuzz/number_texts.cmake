# Equation texts of tuning, and numbers written by the game's number formats.
marquee_add_fuzz_target(NAME number_texts SOURCES ${CMAKE_CURRENT_LIST_DIR}/number_texts.cpp LIBS client)
