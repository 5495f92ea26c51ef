# Localization: the built-in string tables, the tuning overlay of the device's language with the
# English filling, and the text binding's upper-casing.
marquee_add_test(NAME client_ui_localization_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/LocalizationTests.cpp
    LIBS ui_test_support client_test_support)
