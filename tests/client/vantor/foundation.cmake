# Keyed collections, the LRU cache and configuration assets of the common library.
marquee_add_test(NAME client_vantor_foundation_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/CollectionsTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ConfigSystemTests.cpp
    LIBS client)
