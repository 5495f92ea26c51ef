# The event catalogue of AnalyticsManager, on a booted game (support/ReportedGame.h).
marquee_add_test(NAME client_analytics_catalogue_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/AdsReportsTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/SpendingReportsTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ProductListTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/PurchaseReportsTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ProgressReportsTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/LiveReportsTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ChallengeReportsTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/SnapshotTests.cpp
    LIBS boot_test_support)
