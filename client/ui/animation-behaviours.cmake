# Small animation behaviours: pulses, bobbing, swinging, spinning, rocking, flicker, random starts
# and idles, the curtain and ribbon presentations, the guide-line marker, the HUD buttons' pips.
target_sources(client PRIVATE
    ui/AnimatedButtonIconPip.cpp
    ui/AnimationBehaviourTypes.cpp
    ui/AnimationRandomStartTime.cpp
    ui/AutoRotate.cpp
    ui/BobUpDown.cpp
    ui/CurtainAnimator.cpp
    ui/ImageFlicker.cpp
    ui/OscillatingRotation.cpp
    ui/RandomAnimBehaviour.cpp
    ui/RibbonAnimator.cpp
    ui/RockingChair.cpp
    ui/RotatingControl.cpp
    ui/UIBounce.cpp
    ui/UIGuideLines.cpp)
