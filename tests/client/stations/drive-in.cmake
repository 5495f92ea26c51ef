# The drive-in, its booth, its projectionist and the drive-in customers on the park harness over the
# drive-in map.
marquee_add_test(NAME client_drive_in_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/DriveInTests.cpp
    LIBS park_test_support)
