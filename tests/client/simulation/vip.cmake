# VIP visits (car and helicopter) and the bus on the park harness over the VIP test map (vip/VIPMap/
# over the traffic and park maps; vip/VIPHeliMap/ turns its VIP into the helicopter).
marquee_add_test(NAME client_vip_park_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/vip/VIPTests.cpp
    LIBS park_test_support)
target_compile_definitions(client_vip_park_tests PRIVATE
    TRAFFIC_MAP_DIR="${CMAKE_CURRENT_LIST_DIR}/traffic/TrafficMap"
    VIP_MAP_DIR="${CMAKE_CURRENT_LIST_DIR}/vip/VIPMap"
    VIP_HELI_MAP_DIR="${CMAKE_CURRENT_LIST_DIR}/vip/VIPHeliMap"
    VIP_ANIM_MAP_DIR="${CMAKE_CURRENT_LIST_DIR}/vip/VIPAnimMap")

# The bundled VIP reward popup (the watch-video popup base's layouts and button states) over the VIP
# test map with the main scene's screen canvas, used by taps.
marquee_add_test(NAME client_vip_popup_screen_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/vip/VIPPopupScreenTests.cpp
    LIBS game_screen_support)
target_compile_definitions(client_vip_popup_screen_tests PRIVATE
    TRAFFIC_MAP_DIR="${CMAKE_CURRENT_LIST_DIR}/traffic/TrafficMap"
    VIP_MAP_DIR="${CMAKE_CURRENT_LIST_DIR}/vip/VIPMap")
