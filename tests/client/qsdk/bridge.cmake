marquee_add_test(NAME qsdk_bridge_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/HostCallTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/JSONNodeTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/NativeEntryPointTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ParamTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/PluginTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ScriptCallTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ServicesTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/StrataRequestTests.cpp
    LIBS client_test_support)

# Replaces the global allocation functions to make the bridge fail inside the call slots: its own
# program, so that no other test runs on them.
marquee_add_test(NAME qsdk_callback_guard_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/CallbackGuardTests.cpp
    LIBS client_test_support)
