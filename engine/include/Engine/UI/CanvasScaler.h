#pragma once
// CanvasScaler: sets the scale factor of the root canvas on its object from the screen size.
//   ConstantPixelSize: the factor is m_ScaleFactor.
//   ScaleWithScreenSize, by m_ScreenMatchMode:
//     MatchWidthOrHeight: 2 ^ lerp(log2(W / refW), log2(H / refH), match), match clamped to [0, 1]
//     Expand: min(W / refW, H / refH);   Shrink: max(W / refW, H / refH)
// W, H are the canvas's pixels: the screen's size, or the viewport of a ScreenSpaceCamera canvas's
// camera. The factor follows them at once (every read computes it;
// the result is cached for unchanged inputs).
//
//   auto* scaler = canvasObject->AddComponent<Engine::UI::CanvasScaler>();
//   scaler->SetUiScaleMode(Engine::UI::CanvasScaler::ScaleMode::ScaleWithScreenSize);
//   scaler->SetReferenceResolution({1080, 1920});
//   scaler->SetMatchWidthOrHeight(0.5f);
//
// Bad input: a reference resolution with a zero or negative component that the mode needs, a
// constant factor of zero or less, or a result that is not a positive finite number gives the factor 1
// with one error line per bad value.

#include "Engine/Behaviour.h"
#include "Engine/UI/UIEnumField.h"
#include "Engine/Vector2.h"

namespace Engine::UI
{
namespace detail
{
struct Registration;
}

class CanvasScaler final : public Behaviour
{
public:
    enum class ScaleMode
    {
        ConstantPixelSize,
        ScaleWithScreenSize,
    };
    enum class ScreenMatchMode
    {
        MatchWidthOrHeight,
        Expand,
        Shrink,
    };

    ScaleMode GetUiScaleMode() const { return m_UiScaleMode; }
    void SetUiScaleMode(ScaleMode mode);
    float GetScaleFactor() const { return m_ScaleFactor; }
    void SetScaleFactor(float factor);
    Vector2 GetReferenceResolution() const { return m_ReferenceResolution; }
    void SetReferenceResolution(Vector2 resolution);
    ScreenMatchMode GetScreenMatchMode() const { return m_ScreenMatchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode);
    // Not clamped when stored; the formula clamps it to [0, 1].
    float GetMatchWidthOrHeight() const { return m_MatchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match);

    // The factor for the current screen.
    float ComputeScaleFactor() const;
    // The formula alone; 0 when an input is unusable (the component turns that into 1 with a log line).
    static float ScaleForScreen(Vector2 screenSize, Vector2 referenceResolution, ScreenMatchMode mode,
                                float match);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct detail::Registration;
    void Changed();

    ScaleMode m_UiScaleMode = ScaleMode::ConstantPixelSize;
    float m_ScaleFactor = 1.0f;
    Vector2 m_ReferenceResolution{800.0f, 600.0f};
    ScreenMatchMode m_ScreenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float m_MatchWidthOrHeight = 0.0f;

    // Cache of the last computation and the inputs it was made for.
    mutable bool m_CacheValid = false;
    mutable int m_CacheWidth = 0;
    mutable int m_CacheHeight = 0;
    mutable float m_CacheFactor = 1.0f;
    mutable bool m_Reported = false;
};
} // namespace Engine::UI

ENGINE_UI_ENUM_FIELD(Engine::UI::CanvasScaler::ScaleMode, {0, "ConstantPixelSize"},
                     {1, "ScaleWithScreenSize"})
ENGINE_UI_ENUM_FIELD(Engine::UI::CanvasScaler::ScreenMatchMode, {0, "MatchWidthOrHeight"}, {1, "Expand"},
                     {2, "Shrink"})
