# Server time and timers, currencies, costs, inventory and number formats.
marquee_add_test(NAME client_core_time_formats_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/TimeFormatsTests.cpp ${CMAKE_CURRENT_LIST_DIR}/BigNumberTests.cpp
    LIBS client)
