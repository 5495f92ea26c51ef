#pragma once

// Toggle: the game's animated on/off switch (options, expandable panels, filters); not the canvas
// toolkit's Engine::UI::Toggle. It flips when released, or when swiped sideways off its rectangle
// (leftward while on, rightward while off), and then calls OnToggle with the new state. In scene
// files it is "AnimatedToggle".
//
//   toggle->On(GameOptions::MusicOn());                        // silently: the end pose of the state
//   toggle->OnToggle().RemoveListener(m_Handler);              // owners never attach a handler twice
//   m_Handler = toggle->OnToggle().AddListener([](bool on) { GameOptions::MusicOn(on); });
//
// Press plays "PressOn" / "PressOff" for the state it is in, a cancel "ReleaseOn" / "ReleaseOff",
// a release "ToggleOff" / "ToggleOn" before the state inverts. It keeps drags that move mostly
// sideways (however far); mostly vertical ones leave for the scrolling parent past the dead zone.
// A toggle that is not interactive records presses but never flips. Writing On never calls OnToggle.

#include "core/AnimationKey.h"
#include "ui/ButtonBase.h"

#include "Engine/UI/UIEvent.h"
#include "Engine/WeakRef.h"

class UIAnimator;

class Toggle : public ButtonBase
{
public:
    static inline const AnimationKey ANIM_PRESS_ON{"PressOn"};
    static inline const AnimationKey ANIM_PRESS_OFF{"PressOff"};
    static inline const AnimationKey ANIM_RELEASE_ON{"ReleaseOn"};
    static inline const AnimationKey ANIM_RELEASE_OFF{"ReleaseOff"};
    static inline const AnimationKey ANIM_TOGGLE_ON{"ToggleOn"};
    static inline const AnimationKey ANIM_TOGGLE_OFF{"ToggleOff"};

    bool On() const { return m_On; }
    // Sets the state and jumps to the end of "ToggleOn" / "ToggleOff" (no UI event, no sound, no
    // OnToggle).
    void On(bool on);
    Engine::UI::UIEvent<bool>& OnToggle() { return m_OnToggle; }
    UIAnimator* Animator() const;

    // Registers the component type "AnimatedToggle" and its fields for scene and prefab files.
    static void RegisterType();

    Engine::WeakRef<UIAnimator> m_Animator;
    Engine::UI::UIEvent<bool> m_OnToggle;
    bool m_On = false;

protected:
    bool DragHorizontal() const override { return true; }
    // Enters the scene state without animation (the base start step does not run).
    void Start() override;
    void PointerExit(Engine::UI::PointerEventData& eventData) override;
    void OnPress() override;
    void OnRelease() override;
    void OnCancel() override;

private:
    void Play(const AnimationKey& key) const;
};
