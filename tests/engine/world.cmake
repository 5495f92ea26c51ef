# The world module: cameras, ray casts, rendering records, quality settings and device files.
marquee_add_test(NAME engine_world_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/World/CameraTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/World/PhysicsTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/World/RenderingTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/World/QualityTests.cpp
    LIBS engine_world
    LABELS engine)
