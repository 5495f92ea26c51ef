# Stored dictionaries, asset dictionaries, lookups and reference holders.
marquee_add_test(NAME client_core_dictionaries_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/DictionaryTests.cpp
    LIBS client)
