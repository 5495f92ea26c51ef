# client_test_support: the session and fixture that client tests use to run on a real team of the
# stand-in SDK (see support/ClientTestSession.h). Linked with LIBS client_test_support.
add_library(client_test_support STATIC
    ${CMAKE_CURRENT_LIST_DIR}/support/ClientTestSession.cpp
    ${CMAKE_CURRENT_LIST_DIR}/support/TestCallbacks.cpp)
marquee_target_defaults(client_test_support)
target_include_directories(client_test_support PUBLIC "${CMAKE_CURRENT_LIST_DIR}")
target_link_libraries(client_test_support PUBLIC client qsdkplugin GTest::gtest Threads::Threads)
target_compile_definitions(client_test_support PRIVATE MARQUEE_PACKAGE_DIR="${MARQUEE_PACKAGE_DIR}")
if(TARGET content_package)
    add_dependencies(client_test_support content_package)
endif()
