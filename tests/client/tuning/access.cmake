# Tuning and team-document access, item descriptions.
marquee_add_test(NAME client_tuning_access_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/AccessTests.cpp
    LIBS economy_test_world)
