# The stand-in SDK's script archive (code.vta) as the SDK opens it at its start. Python's headers and
# library for the count of the lines it runs (the same interpreter the SDK embeds).
find_package(nlohmann_json CONFIG REQUIRED)
pkg_check_modules(FUZZ_PYTHON REQUIRED IMPORTED_TARGET python3-embed)
marquee_add_fuzz_target(NAME script_archive SOURCES ${CMAKE_CURRENT_LIST_DIR}/script_archive.cpp
    LIBS qsdkplugin nlohmann_json::nlohmann_json PkgConfig::FUZZ_PYTHON)
