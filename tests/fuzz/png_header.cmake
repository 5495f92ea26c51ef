# The size of a downloaded or bundled image as the engine reads it from the PNG header.
marquee_add_fuzz_target(NAME png_header SOURCES ${CMAKE_CURRENT_LIST_DIR}/png_header.cpp LIBS engine)
