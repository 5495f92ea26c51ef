# The registries of UI elements and transforms by AnimationKey path, through which UI events are raised.
target_sources(client PRIVATE
    ui/TransformRegistryComponent.cpp
    ui/TransformRegistryObject.cpp
    ui/UIRegister.cpp
    ui/UIRegistry.cpp)
