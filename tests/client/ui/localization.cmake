# Localized texts by id.
marquee_add_test(NAME client_ui_localization_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/LocalizationTests.cpp
    LIBS client)
