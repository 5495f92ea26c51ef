marquee_add_test(NAME vantor_logging_and_pools_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/LoggingTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/StaticObjectPoolTests.cpp
    LIBS client)
