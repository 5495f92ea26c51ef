# The client targets' shared support: the stand-in SDK on a new team, a scratch copy of the package's
# tuning and the check of the handles an input leaves behind. Included by each target that uses it
# (once).
add_library(client_fuzz_support STATIC ${CMAKE_CURRENT_LIST_DIR}/ClientFuzzSession.cpp)
marquee_target_defaults(client_fuzz_support)
target_include_directories(client_fuzz_support PUBLIC "${CMAKE_CURRENT_LIST_DIR}/..")
target_link_libraries(client_fuzz_support PUBLIC client_test_support)
target_compile_definitions(client_fuzz_support PRIVATE MARQUEE_PACKAGE_DIR="${MARQUEE_PACKAGE_DIR}")
if(TARGET content_package)
    add_dependencies(client_fuzz_support content_package)
endif()
