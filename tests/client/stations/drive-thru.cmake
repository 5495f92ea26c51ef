# The drive-thru, its window staff and the concession staff on the park harness over the drive-thru
# test map (DriveThruMap/ over the park and traffic test maps).
marquee_add_test(NAME client_drive_thru_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/DriveThruTests.cpp
    LIBS park_test_support)
target_compile_definitions(client_drive_thru_tests PRIVATE
    TRAFFIC_MAP_DIR="${PROJECT_SOURCE_DIR}/tests/client/simulation/traffic/TrafficMap"
    DRIVE_THRU_MAP_DIR="${CMAKE_CURRENT_LIST_DIR}/DriveThruMap")

# The bundled drive-thru, concession stand and VIP service prefabs on the station contract fixture.
marquee_add_test(NAME client_drive_thru_prefab_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/DriveThruPrefabTests.cpp
    LIBS station_contract_support)
target_compile_definitions(client_drive_thru_prefab_tests PRIVATE
    DRIVE_THRU_CONTRACT_MAP_DIR="${CMAKE_CURRENT_LIST_DIR}/DriveThruContractMap")

# The VIP service station and its attendant on the park harness over the drive-in map.
marquee_add_test(NAME client_vip_service_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/VIPServiceTests.cpp
    LIBS park_test_support)
