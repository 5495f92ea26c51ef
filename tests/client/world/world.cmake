# The world: the asset manager, library and lookups over bundles of the test's own and of the bundled
# game (served by a test server), and the scene object pools.
add_library(asset_test_world STATIC ${CMAKE_CURRENT_LIST_DIR}/support/AssetTestWorld.cpp)
marquee_target_defaults(asset_test_world)
target_include_directories(asset_test_world PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(asset_test_world PUBLIC client_test_support bundle_test_support client qsdkplugin GTest::gtest)
target_compile_definitions(asset_test_world PRIVATE MARQUEE_PACKAGE_DIR="${MARQUEE_PACKAGE_DIR}"
                                                   MARQUEE_BINARY_DIR="${PROJECT_BINARY_DIR}")
if(TARGET content_package)
    add_dependencies(asset_test_world content_package)
endif()

marquee_add_test(NAME client_world_assets_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/AssetManagerTests.cpp
    LIBS asset_test_world)
marquee_add_test(NAME client_world_lookups_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/AssetLookupTests.cpp
    LIBS asset_test_world)
marquee_add_test(NAME client_world_pools_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/PoolTests.cpp
    LIBS client_test_support)
marquee_add_test(NAME client_world_bundled_game_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/BundledGameTests.cpp
    LIBS asset_test_world)

# The bundled prefabs as the package ships them.
marquee_add_test(NAME client_world_bundled_prefabs_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/BundledPrefabsTests.cpp
    LIBS client_test_support)
if(TARGET content_package)
    add_dependencies(client_world_bundled_prefabs_tests content_package)
endif()
