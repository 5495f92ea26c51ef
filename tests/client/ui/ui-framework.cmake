# UI animation (keys, curve assets, the animator and the 26 property kinds) and the UI element and
# transform registries.
marquee_add_test(NAME client_ui_animation_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/UIAnimationTests.cpp
    LIBS ui_test_support)
marquee_add_test(NAME client_ui_registry_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/RegistryTests.cpp
    LIBS ui_test_support)
marquee_add_test(NAME client_ui_tap_driver_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/TapDriverTests.cpp
    LIBS ui_test_support)
