# ui_test_support: the screen test harness that UI tests run in (see support/ScreenTestHarness.h).
# Linked with LIBS ui_test_support.
add_library(ui_test_support STATIC ${CMAKE_CURRENT_LIST_DIR}/support/ScreenTestHarness.cpp)
marquee_target_defaults(ui_test_support)
target_include_directories(ui_test_support PUBLIC "${CMAKE_CURRENT_LIST_DIR}/support")
# The bundled screens read tuning through the SDK, which the client opens by name. The library is linked
# so that every build finds the same one: under AddressSanitizer a library's dlopen does not search the
# program's run path, so the unlinked library was missing there and present in the normal build.
target_link_libraries(ui_test_support PUBLIC client qsdkplugin marquee_player GTest::gtest)
target_compile_definitions(ui_test_support PRIVATE MARQUEE_PACKAGE_DIR="${MARQUEE_PACKAGE_DIR}")
if(TARGET content_package)
    add_dependencies(ui_test_support content_package)
endif()
