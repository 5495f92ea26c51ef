# Franchise rewards as the script's manager keeps them.
marquee_add_test(NAME client_offers_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/FranchiseManagerTests.cpp
    LIBS maps_test_support)
