# The spot, round and match attractions from their bundled prefabs on the contract fixture: the
# behaviour contract over the ten types, then each type's own mechanics.
marquee_add_test(NAME client_attractions_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/AttractionContractTests.cpp
            ${CMAKE_CURRENT_LIST_DIR}/BowlingAlleyTests.cpp
            ${CMAKE_CURRENT_LIST_DIR}/GameAttractionTests.cpp
            ${CMAKE_CURRENT_LIST_DIR}/MatchAttractionTests.cpp
            ${CMAKE_CURRENT_LIST_DIR}/RideAttractionTests.cpp
    LIBS station_contract_support)
