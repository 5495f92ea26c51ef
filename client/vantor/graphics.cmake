# The common library's graphics: quality rule sets, profiles and their manager, the light's shadow
# resolution, and the render effects (post-process, fog, outline width, render-target scaler,
# screenshot capture).
target_sources(client PRIVATE
    vantor/ExponentialFog.cpp
    vantor/GraphicsInit.cpp
    vantor/LightCustomShadowResolution.cpp
    vantor/OutlineWidthSetter.cpp
    vantor/QualitySettingsManager.cpp
    vantor/QualitySettingsMatchRule.cpp
    vantor/QualitySettingsProfile.cpp
    vantor/RenderTargetScaler.cpp
    vantor/ScreenshotCapture.cpp
    vantor/VantorPostProcess.cpp)
