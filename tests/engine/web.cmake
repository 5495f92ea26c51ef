# Web: images downloaded into textures and videos prepared by link, against the test HTTP server;
# packaged resources loaded in the background.
marquee_add_test(NAME engine_web_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/Web/WebImageRequestTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/Web/VideoPlayerTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/Web/ResourceRequestTests.cpp
    LIBS bundle_test_support engine_web
    LABELS engine)
