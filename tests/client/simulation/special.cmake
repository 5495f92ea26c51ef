# Special visitors (teleporter, special ticket display, special customers) on the special park map
# (SpecialParkMap/ over the park test map).
marquee_add_test(NAME client_special_visitor_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/SpecialVisitorTests.cpp
    LIBS park_test_support)
