# Rich text, its measurement and the text component, for any text and settings.
if(NOT TARGET engine_fuzz_support)
    include(${CMAKE_CURRENT_LIST_DIR}/support/engine_fuzz_support.cmake)
endif()
marquee_add_fuzz_target(NAME rich_text SOURCES ${CMAKE_CURRENT_LIST_DIR}/rich_text.cpp LIBS engine_fuzz_support)
