# Scene, prefab and data asset files of the engine, with the game's types registered.
if(NOT TARGET engine_fuzz_support)
    include(${CMAKE_CURRENT_LIST_DIR}/support/engine_fuzz_support.cmake)
endif()
marquee_add_fuzz_target(NAME object_files SOURCES ${CMAKE_CURRENT_LIST_DIR}/object_files.cpp
                        LIBS engine_fuzz_support)
