# The preferences file as a runtime reads it at start, and its round trip through a save.
if(NOT TARGET engine_fuzz_support)
    include(${CMAKE_CURRENT_LIST_DIR}/support/engine_fuzz_support.cmake)
endif()
marquee_add_fuzz_target(NAME preferences SOURCES ${CMAKE_CURRENT_LIST_DIR}/preferences.cpp
                        LIBS engine_fuzz_support)
