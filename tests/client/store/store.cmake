# The store: the catalog's records, real-money purchases through the platform store on the real client
# (support/StoreSession.h: the bundled game booted on a fresh device, the store's stand-in on its data
# folder), the price labels and purchase buttons, store items and purchase popups, currency packs and the
# low-cash popups, as a player meets them.
add_library(store_test_support STATIC ${CMAKE_CURRENT_LIST_DIR}/support/StoreSession.cpp)
marquee_target_defaults(store_test_support)
target_include_directories(store_test_support PUBLIC "${CMAKE_CURRENT_LIST_DIR}")
target_link_libraries(store_test_support PUBLIC boot_test_support)
target_compile_definitions(store_test_support PRIVATE MARQUEE_PACKAGE_DIR="${MARQUEE_PACKAGE_DIR}")

marquee_add_test(NAME client_store_purchase_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/IAPManagerFlowTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/IAPManagerReceiptTests.cpp
    LIBS store_test_support)
marquee_add_test(NAME client_store_catalog_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/CatalogRecordTests.cpp
    LIBS store_test_support)
marquee_add_test(NAME client_store_pack_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/CurrencyPackTests.cpp
    LIBS store_test_support)
marquee_add_test(NAME client_store_widget_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/StoreWidgetTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/StoreItemTests.cpp
    LIBS store_test_support)
find_package(nlohmann_json REQUIRED)
marquee_add_test(NAME client_store_content_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/StoreContentTests.cpp
    LIBS client nlohmann_json::nlohmann_json)
add_dependencies(client_store_content_tests content_package)
marquee_add_test(NAME client_store_ad_manager_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/AdManagerTests.cpp
    LIBS game_screen_support)
target_link_libraries(client_store_ad_manager_tests PRIVATE nlohmann_json::nlohmann_json)
marquee_add_test(NAME client_store_support_items_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/SupportItemsTests.cpp
    LIBS game_screen_support)
target_link_libraries(client_store_support_items_tests PRIVATE nlohmann_json::nlohmann_json)
marquee_add_test(NAME client_store_apology_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ApologyTests.cpp
    LIBS game_screen_support)
target_link_libraries(client_store_apology_tests PRIVATE nlohmann_json::nlohmann_json)
marquee_add_test(NAME client_store_ad_token_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/AdTokenTests.cpp
    LIBS game_screen_support)
target_link_libraries(client_store_ad_token_tests PRIVATE nlohmann_json::nlohmann_json)
marquee_add_test(NAME client_store_offerwall_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/OfferwallTests.cpp
    LIBS game_screen_support)
target_link_libraries(client_store_offerwall_tests PRIVATE nlohmann_json::nlohmann_json)
marquee_add_test(NAME client_store_new_store_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/NewStoreTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/NewStoreSectionsTests.cpp
    LIBS store_test_support)
target_link_libraries(client_store_new_store_tests PRIVATE nlohmann_json::nlohmann_json)
target_compile_definitions(client_store_new_store_tests PRIVATE MARQUEE_PACKAGE_DIR="${MARQUEE_PACKAGE_DIR}")
marquee_add_test(NAME client_store_old_store_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/OldStoreTests.cpp
    LIBS store_test_support)
target_compile_definitions(client_store_old_store_tests PRIVATE MARQUEE_PACKAGE_DIR="${MARQUEE_PACKAGE_DIR}")
marquee_add_test(NAME client_store_boost_shop_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/BoostShopTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ManagerStoreItemTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/StationPopupTests.cpp
    LIBS game_screen_support)
target_link_libraries(client_store_boost_shop_tests PRIVATE nlohmann_json::nlohmann_json)
marquee_add_test(NAME client_store_iap_screen_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/IAPScreenTests.cpp
    LIBS game_screen_support)
