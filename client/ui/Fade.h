#pragma once

// Fade: the dimming behind a layer's screens. It fades in behind a screen that asks for it (ShowFade),
// fades out when the screen leaves, catches touches outside the screen unless the screen has
// DisableFadeTouchBlock (even while invisible), and closes the screen when the player taps it for
// screens with FadeDismiss (then raises "Dismiss" on its UIRegister). Toggled halfway, it reverses
// from the alpha it has: a fade-in runs the curve forwards, a fade-out backwards.
//
//   fade->Toggle(screen);     // the layer: each screen that becomes active, each last screen leaving
//   fade->Toggle(false);      // without a screen (server-error scene, tutorials): from then on it
//                             // catches no touches until a fade-in ends or another screen arrives
//
// alpha = m_FadeValue x curve(Length - timer) while on, x curve(timer) while off, where Length is the
// time of the curve's last key (0 without a curve: the fade switches at once, alpha 0 or m_FadeValue).
// The dimming is an image (its colour keeps red, green and blue) or else a canvas group.

#include "core/AnimationKey.h"
#include "ui/ButtonBase.h"

#include "Engine/UI/ViewTree.h"
#include "Engine/WeakRef.h"

namespace Engine::UI
{
class CanvasGroup;
class Image;
} // namespace Engine::UI
class AnimationCurveObject;
class ScreenBase;
class UIRegister;

class Fade : public ButtonBase, public Engine::UI::IViewDescriber
{
public:
    static const AnimationKey DISMISS;

    void Toggle(ScreenBase* screen);
    void Toggle(bool on);

    // The time of the curve's last key.
    float Length() const;
    // Whether the fade catches touches: the image's raycast-target flag, or the canvas group's
    // interactable flag. Setting sets the image's flag, or both the group's interactable and
    // blocks-raycasts flags.
    bool RaycastTarget() const;
    void RaycastTarget(bool value);
    bool On() const { return RaycastTarget(); }
    bool IsOn() const { return m_OnFlag; }
    float Timer() const { return m_Timer; }
    ScreenBase* CurrentScreen() const;

    Engine::UI::Image* FadeImage() const;
    void FadeImage(Engine::UI::Image* image);
    void SetCanvasGroup(Engine::UI::CanvasGroup* group);
    void SetFadeValue(float value) { m_FadeValue = value; }
    void SetFadeCurve(AnimationCurveObject* curve);
    void SetUnscaledTime(bool unscaled) { m_UnscaledTime = unscaled; }
    void SetUIRegister(UIRegister* entry);

    // The view tree shows "Fade.On" and "Fade.Timer".
    void DescribeView(std::map<std::string, std::string>& extra) const override;

    // Registers the component type "Fade" and its fields for scene and prefab files.
    static void RegisterType();

protected:
    void Update() override;
    void OnRelease() override;

private:
    void Step(float dt);
    void Finish();
    void SetAlpha(float alpha);
    float CurveValue(float time) const;

    Engine::WeakRef<Engine::UI::CanvasGroup> m_CanvasGroup;
    Engine::WeakRef<Engine::UI::Image> m_FadeImage;
    float m_FadeValue = 0.75f;
    Engine::WeakRef<AnimationCurveObject> m_FadeCurve;
    bool m_UnscaledTime = false;
    Engine::WeakRef<UIRegister> m_UIRegister;
    float m_Timer = 0.0f;
    bool m_OnFlag = false;
    Engine::WeakRef<ScreenBase> m_CurrentScreen;
    // The last toggle was a screen's (not Toggle(bool)): the end of a fade-out leaves touch catching
    // to the current screen.
    bool m_ScreenDecidesTouches = false;
};
