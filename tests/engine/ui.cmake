# UI canvas tests: rect transforms, canvases (also seen through cameras), graphics, text, layout, scroll
# views, the event system, the view tree and what a tap presses, and a prefab screen driven by scripted
# taps.
find_package(nlohmann_json REQUIRED)
marquee_add_test(NAME engine_ui_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/UI/RectTransformTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/UI/CanvasTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/UI/TextTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/UI/LayoutTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/UI/EventSystemTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/UI/ScrollRectTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/UI/GraphicTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/UI/PrefabScreenTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/UI/CameraCanvasTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/UI/ViewTreeTests.cpp
    LIBS engine_ui engine_world nlohmann_json::nlohmann_json
    LABELS engine)
