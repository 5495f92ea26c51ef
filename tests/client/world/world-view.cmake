# The world's view: touches from the UI, the park camera, the world radial fill and the custom-map
# editor, over the bundled package (its custom map and resources).
add_library(world_view_test_support STATIC ${CMAKE_CURRENT_LIST_DIR}/support/WorldViewTest.cpp)
marquee_target_defaults(world_view_test_support)
target_include_directories(world_view_test_support PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(world_view_test_support PUBLIC client GTest::gtest)
target_compile_definitions(world_view_test_support PRIVATE MARQUEE_PACKAGE_DIR="${MARQUEE_PACKAGE_DIR}")
if(TARGET content_package)
    add_dependencies(world_view_test_support content_package)
endif()

marquee_add_test(NAME client_world_view_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/CameraHandlerTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/MapEditorTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/TouchInputTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/WorldRadialFillTests.cpp
    LIBS world_view_test_support)
