# Asset bundles: archives, their readers, downloads and the cache, against a test HTTP server.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TEST_LIBZIP REQUIRED IMPORTED_TARGET libzip)
add_library(bundle_test_support STATIC ${CMAKE_CURRENT_LIST_DIR}/Bundles/support/TestBundleServer.cpp)
marquee_target_defaults(bundle_test_support)
target_include_directories(bundle_test_support PUBLIC "${CMAKE_CURRENT_LIST_DIR}" "${CMAKE_CURRENT_LIST_DIR}/Bundles")
target_link_libraries(bundle_test_support PUBLIC engine_bundles PRIVATE PkgConfig::TEST_LIBZIP Threads::Threads)

marquee_add_test(NAME engine_bundles_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/Bundles/AssetBundleTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/Bundles/DownloadTests.cpp
    LIBS bundle_test_support engine_bundles
    LABELS engine)
