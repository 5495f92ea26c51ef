# The analytics plugin and sink over the analytics library, and attribution with the player's consent
# through a real boot.
marquee_add_test(NAME client_platform_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/AnalyticsPluginTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/AnalyticsSinkTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/AttributionTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/SupportDeskTests.cpp
    LIBS client native_analytics_support boot_test_support)
# The local notifications library and the game's listeners on a booted game.
marquee_add_test(NAME client_notifications_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/LocalNotificationListenersTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/LocalNotificationTests.cpp
    LIBS client boot_test_support)
# The link and packaged view path checks every outside link and view path passes.
marquee_add_test(NAME client_link_policy_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/LinkPolicyTests.cpp
    LIBS client)
