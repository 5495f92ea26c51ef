# ui_test_support: the screen test harness that UI tests run in (see support/ScreenTestHarness.h).
# Linked with LIBS ui_test_support.
add_library(ui_test_support STATIC ${CMAKE_CURRENT_LIST_DIR}/support/ScreenTestHarness.cpp)
marquee_target_defaults(ui_test_support)
target_include_directories(ui_test_support PUBLIC "${CMAKE_CURRENT_LIST_DIR}/support")
target_link_libraries(ui_test_support PUBLIC client marquee_player GTest::gtest)
target_compile_definitions(ui_test_support PRIVATE MARQUEE_PACKAGE_DIR="${MARQUEE_PACKAGE_DIR}")
if(TARGET content_package)
    add_dependencies(ui_test_support content_package)
endif()
