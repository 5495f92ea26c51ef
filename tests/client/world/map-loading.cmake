# The map loader over the bundled game booted as the app boots it, with a content server of the
# test's own (support/MapWorld.h).
add_library(map_loader_test_support STATIC ${CMAKE_CURRENT_LIST_DIR}/support/MapWorld.cpp)
marquee_target_defaults(map_loader_test_support)
target_include_directories(map_loader_test_support PUBLIC "${CMAKE_CURRENT_LIST_DIR}")
target_link_libraries(map_loader_test_support PUBLIC boot_test_support bundle_test_support client qsdkplugin
                                                     GTest::gtest)
target_compile_definitions(map_loader_test_support PRIVATE MARQUEE_PACKAGE_DIR="${MARQUEE_PACKAGE_DIR}"
                                                           MARQUEE_BINARY_DIR="${PROJECT_BINARY_DIR}")
if(TARGET content_package)
    add_dependencies(map_loader_test_support content_package)
endif()

marquee_add_test(NAME client_world_map_loader_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/MapLoaderTests.cpp
    LIBS map_loader_test_support)

# The map loader's loading locks.
marquee_add_test(NAME client_world_map_loader_lock_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/MapLoaderLockTests.cpp
    LIBS maps_test_support)

# The custom-map editor's build menu in the bundled game.
marquee_add_test(NAME client_world_map_editor_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/MapEditorBuildMenuTests.cpp
    LIBS map_loader_test_support)

# The second bundled map's park after a switch from the first.
marquee_add_test(NAME client_world_second_map_park_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/SecondMapParkTests.cpp
    LIBS map_loader_test_support)
