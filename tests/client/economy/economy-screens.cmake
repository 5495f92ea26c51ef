# The economy's screens and HUD on the game-screen fixture, used by taps.
marquee_add_test(NAME client_economy_header_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/CurrencyHeaderTests.cpp
    LIBS game_screen_support)
marquee_add_test(NAME client_economy_marketing_boost_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/MarketingBoostTests.cpp
    LIBS game_screen_support)
marquee_add_test(NAME client_economy_boost_row_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/BoostRowTests.cpp
    LIBS game_screen_support native_analytics_support)
marquee_add_test(NAME client_economy_classic_header_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ClassicHeaderTests.cpp
    LIBS game_screen_support)
target_compile_definitions(client_economy_classic_header_tests PRIVATE MARQUEE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
marquee_add_test(NAME client_economy_offline_earnings_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/OfflineEarningsDisplayTests.cpp
    LIBS game_screen_support)
marquee_add_test(NAME client_economy_bus_service_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/BusServiceDisplayTests.cpp
    LIBS game_screen_support)
target_compile_definitions(client_economy_bus_service_tests PRIVATE MARQUEE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
marquee_add_test(NAME client_economy_cleaning_service_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/CleaningServiceTests.cpp
    LIBS game_screen_support)
target_compile_definitions(client_economy_cleaning_service_tests PRIVATE MARQUEE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
marquee_add_test(NAME client_economy_drop_card_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/DropCardScreenTests.cpp
    LIBS store_test_support)
target_compile_definitions(client_economy_drop_card_tests PRIVATE MARQUEE_PACKAGE_DIR="${MARQUEE_PACKAGE_DIR}")
marquee_add_test(NAME client_economy_assistant_store_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/AssistantStoreTests.cpp
    LIBS store_test_support)
