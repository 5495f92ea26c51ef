# UI visual effects (greyscale and gradients, render textures, models in the UI) and the screen-shape
# adapters (notches, canvas scaler match).
target_sources(client PRIVATE
    ui/CanvasScalerAdjuster.cpp
    ui/MeshWidget.cpp
    ui/NotchCanvasScaler.cpp
    ui/NotchDefinition.cpp
    ui/NotchHandler.cpp
    ui/UIGradient.cpp
    ui/UIGradientHelper.cpp
    ui/UIGreyscaleText.cpp
    ui/UIMeshRendererManager.cpp
    ui/UIRenderTexture.cpp)
