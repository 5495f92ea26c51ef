# The movie stations from their bundled prefabs on the station contract fixture, with the movie map's
# tuning: ticket sales, the sign, the escalators, the film cycle.
marquee_add_test(NAME client_movie_stations_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/TicketBoothTests.cpp
            ${CMAKE_CURRENT_LIST_DIR}/TheaterTests.cpp
    LIBS station_contract_support)
