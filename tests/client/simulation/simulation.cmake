# People of the park on the station test map, through the park harness.
marquee_add_test(NAME client_simulation_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/LocomotorTests.cpp ${CMAKE_CURRENT_LIST_DIR}/PeopleTests.cpp
    LIBS park_test_support)
# The park simulation end to end on the park test map (ParkSimMap/ over the station test map).
marquee_add_test(NAME client_park_simulation_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/SimulationTests.cpp
    LIBS park_test_support)
# Billboards on the game screens: owned posters, the cross-fade, the tap.
marquee_add_test(NAME client_billboard_poster_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/BillboardPosterTests.cpp
    LIBS game_screen_support)
