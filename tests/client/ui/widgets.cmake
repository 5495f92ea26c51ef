# The widgets: layout lists and grids, dynamic lists, item pools and virtualised lists and grids,
# buttons, toggles and tabs, page-snapping scroll views, tooltips, bars and panels, the UI visual
# effects, the screen-shape adapters and the HUD's VIP button, driven through the event system where
# a player would.
marquee_add_test(NAME client_ui_list_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/LayoutListTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/DynamicListTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/PooledListTests.cpp
    LIBS ui_test_support)
marquee_add_test(NAME client_ui_widget_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/ControlTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ToolTipTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/PanelWidgetTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/UIEffectTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/VIPListenerTests.cpp
    LIBS ui_test_support)
