# The theater cleaners from the bundled staff room, theater and special cleaner on the station
# contract fixture, with the movie map's and the cleaner map's tuning.
marquee_add_test(NAME client_theater_cleaner_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/TheaterCleanerTests.cpp
    LIBS station_contract_support)
