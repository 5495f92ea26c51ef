# UI canvas tests: rect transforms, canvases, graphics, text, layout, scroll views, the event system and
# a prefab screen driven by scripted taps.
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
    LIBS engine_ui
    LABELS engine)
