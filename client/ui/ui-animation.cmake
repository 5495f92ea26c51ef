# UI animation: curve assets, the 26 animatable property kinds, clips and the keyed animator, with the
# greyscale value it drives.
target_sources(client PRIVATE
    ui/AnimationCurveObject.cpp
    ui/AnimationCurveReferenceObject.cpp
    ui/UIAnimationAppliedCurve.cpp
    ui/UIAnimationClip.cpp
    ui/UIAnimationProperties.cpp
    ui/UIAnimationProperty.cpp
    ui/UIAnimator.cpp
    ui/UIGreyscale.cpp)
