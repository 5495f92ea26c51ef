# The engine targets' shared support: a scratch folder, the fuzz types and the checks of what a reader
# leaves behind. Included by each target that uses it (once).
add_library(engine_fuzz_support STATIC ${CMAKE_CURRENT_LIST_DIR}/EngineFuzzSupport.cpp)
marquee_target_defaults(engine_fuzz_support)
# The engine's own headers (engine/src) too: the checks read the runtime's state.
target_include_directories(engine_fuzz_support PUBLIC "${CMAKE_CURRENT_LIST_DIR}/.."
                                                      "${PROJECT_SOURCE_DIR}/engine/src")
target_link_libraries(engine_fuzz_support PUBLIC client engine_modules)
