#pragma once

// AnimatedButton: the standard screen button. It plays "Press", "Release" and "Cancel" on its
// animator, shows "Enable" or "Disable" for its interactive state, and invokes its click event on
// release. Played states are raised as UI events at the button's registry path (its animator's
// UIRegister) first, so click sounds and tutorial waits hang on them.
//
//   button->AddListener([this] { OnBuy(); });     // run-time callback, after those bound in the scene
//   button->SetInteractive(canAfford, false);     // plays "Enable" / "Disable"
//   button->Animator()->SetUIRegister(...);       // screens reach the animator for registry keys
//
// It starts in the end pose of "Enable" or "Disable" without animation. Forced changes jump to the
// end of the state silently (UIAnimator::EndAnim); unforced ones play it (UIAnimator::PlayAnim).

#include "core/AnimationKey.h"
#include "ui/ButtonBase.h"

#include "Engine/UI/UIEvent.h"
#include "Engine/WeakRef.h"

#include <functional>

class UIAnimator;

class AnimatedButton : public ButtonBase
{
public:
    static inline const AnimationKey ANIM_PRESS{"Press"};
    static inline const AnimationKey ANIM_RELEASE{"Release"};
    static inline const AnimationKey ANIM_CANCEL{"Cancel"};
    static inline const AnimationKey ANIM_ENABLE{"Enable"};
    static inline const AnimationKey ANIM_DISABLE{"Disable"};

    UIAnimator* Animator() const;
    void SetAnimator(UIAnimator* animator);
    Engine::UI::ClickEvent& OnClick() { return m_OnClick; }
    // Adds a run-time click callback.
    Engine::UI::ClickEvent::ListenerID AddListener(std::function<void()> callback);
    // Removes every callback added at run time; those bound in the scene stay.
    void RemoveAllListeners();

    // Registers the component type "AnimatedButton" and its fields for scene and prefab files.
    static void RegisterType();

    Engine::WeakRef<UIAnimator> m_Animator;
    Engine::UI::ClickEvent m_OnClick;

protected:
    void OnInteractive(bool interactive, bool force) override;
    void OnPress() override;
    void OnRelease() override;
    void OnCancel() override;

private:
    void Play(const AnimationKey& key) const;
};
