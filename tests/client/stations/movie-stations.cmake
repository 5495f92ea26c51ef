# The movie stations from their bundled prefabs on the station contract fixture, with the movie map's
# tuning: ticket sales, the sign, the escalators, the film cycle, the theater-goers' visit, the
# deluxe waiters.
marquee_add_test(NAME client_movie_stations_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/TicketBoothTests.cpp
            ${CMAKE_CURRENT_LIST_DIR}/TheaterTests.cpp
    LIBS station_contract_support)
# The film cycle in the running park (the park harness with the movie park map's tuning): sales up to
# capacity, seats, films, dirt and the staff room's cleaners, the deluxe waiters.
marquee_add_test(NAME client_theater_park_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/TheaterParkTests.cpp
    LIBS park_test_support)
