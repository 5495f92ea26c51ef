# The boot flow through the real client start-up on a fresh device (support/BootTestSession.h), with
# the stand-in SDK's boot functions made to fail, delay or answer server errors (support/BootFaults.h).
add_library(boot_test_support STATIC
    ${CMAKE_CURRENT_LIST_DIR}/support/BootFaults.cpp
    ${CMAKE_CURRENT_LIST_DIR}/support/BootTestSession.cpp)
marquee_target_defaults(boot_test_support)
target_include_directories(boot_test_support PUBLIC "${CMAKE_CURRENT_LIST_DIR}")
target_link_libraries(boot_test_support PUBLIC client qsdkplugin native_analytics_support GTest::gtest Threads::Threads)
target_compile_definitions(boot_test_support PRIVATE MARQUEE_PACKAGE_DIR="${MARQUEE_PACKAGE_DIR}")
if(TARGET content_package)
    add_dependencies(boot_test_support content_package)
endif()

find_package(SQLite3 REQUIRED)
marquee_add_test(NAME client_boot_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/AccountLinkingTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/BootFlowTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/BootScenesTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/BrokenSaveTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/BuildConfigTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/CallbacksTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/CloudSaveTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/OptionsTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/PauseResumeTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ServerErrorTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/TeamRecoveryTests.cpp
    LIBS boot_test_support SQLite::SQLite3)
