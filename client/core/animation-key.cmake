# The key of UI animations, UI events and registry paths, on the animation controllers' name hash.
target_sources(client PRIVATE
    core/AnimationKey.cpp)
