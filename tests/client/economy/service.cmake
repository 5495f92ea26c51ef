# The economy's services (production boosts, the video multiplier, assistants, the rate record, drop
# cards) over the park harness and the stand-in SDK's bundled rules.
marquee_add_test(NAME client_economy_service_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/EconomyServiceWorld.cpp ${CMAKE_CURRENT_LIST_DIR}/BoostServiceTests.cpp
            ${CMAKE_CURRENT_LIST_DIR}/AssistantsServiceTests.cpp
            ${CMAKE_CURRENT_LIST_DIR}/GoldDropServiceTests.cpp
    LIBS park_test_support)
target_link_libraries(client_economy_service_tests PRIVATE nlohmann_json::nlohmann_json)
