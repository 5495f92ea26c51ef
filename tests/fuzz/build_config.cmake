# The build configuration file of the app package: decryption, padding and the configuration's JSON.
marquee_add_fuzz_target(NAME build_config SOURCES ${CMAKE_CURRENT_LIST_DIR}/build_config.cpp LIBS client)
