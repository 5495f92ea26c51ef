# Customers placed back into the park after a map load, on the station contract fixture with the
# movie map's booth and theater; the chances of being at a stop come from RepopulateAtStop/ and
# RepopulateOnTheWay/.
marquee_add_test(NAME client_customer_repopulation_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/CustomerRepopulationTests.cpp
    LIBS station_contract_support)
