# Franchise rewards as the script's manager keeps them.
marquee_add_test(NAME client_offers_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/FranchiseManagerTests.cpp
    LIBS maps_test_support)
# The sales offers manager through the script's offer rules.
marquee_add_test(NAME client_sales_offers_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/SalesOffersManagerTests.cpp
    LIBS game_screen_support)
# Cross promotion on the game screens, its downloads served by the test HTTP server.
marquee_add_test(NAME client_cross_promotion_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/CrossPromotionTests.cpp
    LIBS game_screen_support bundle_test_support)
# The daily reward's panels and calendar on the game screens, through the script's calendar.
marquee_add_test(NAME client_daily_rewards_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/DailyRewardsTests.cpp
    LIBS game_screen_support native_analytics_support)
# A franchised map's info screen and the HUD's reel pip on the game screens.
marquee_add_test(NAME client_franchise_info_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/FranchiseInfoTests.cpp
    LIBS game_screen_support)
# The piggy bank on the booted bundled game: its start, growth and real-money purchase.
marquee_add_test(NAME client_piggy_bank_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/PiggyBankManagerTests.cpp
    LIBS store_test_support)
# The piggy bank's info screen and HUD toasters on the game screens, through the backend's bank rules.
marquee_add_test(NAME client_piggy_bank_screens_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/PiggyBankScreensTests.cpp
    LIBS game_screen_support)
# The offer screens and the HUD's offer button on the game screens, through the script's offer rules.
marquee_add_test(NAME client_special_offer_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/SpecialOfferScreensTests.cpp
            ${CMAKE_CURRENT_LIST_DIR}/SpecialOfferButtonTests.cpp
    LIBS game_screen_support)
