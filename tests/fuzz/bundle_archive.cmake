# Bundle archives as they arrive (or packed from a member list with damage), and every member loaded.
if(NOT TARGET engine_fuzz_support)
    include(${CMAKE_CURRENT_LIST_DIR}/support/engine_fuzz_support.cmake)
endif()
find_package(PkgConfig REQUIRED)
pkg_check_modules(FUZZ_ZLIB REQUIRED IMPORTED_TARGET zlib)
marquee_add_fuzz_target(NAME bundle_archive SOURCES ${CMAKE_CURRENT_LIST_DIR}/bundle_archive.cpp
                        LIBS engine_fuzz_support PkgConfig::FUZZ_ZLIB)
