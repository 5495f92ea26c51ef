# The small animation behaviours: pulses, bobbing, swinging, spinning, rocking, flicker, random starts
# and idles, the curtain and the ribbon cut.
marquee_add_test(NAME client_ui_animation_behaviour_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/AnimationBehaviourTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/RibbonAnimatorTests.cpp
    LIBS client)
