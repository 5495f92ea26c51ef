#pragma once

// EventHeaderAnimation: slides the live-event header out of view while a screen that hides the HUD
// buttons is shown. The screen layers call the toggle at each push and pop. When it wakes it puts the
// animator at the end of "SlideDown" (the header starts shown) and, with m_AddToLayers set, adds
// itself to every layer of the screen manager (or at its start, when the screen manager wakes later).

#include "core/AnimationKey.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <vector>

class ScreenBase;
class UIAnimator;

class EventHeaderAnimation : public Engine::Behaviour
{
public:
    static const AnimationKey SLIDE_UP;
    static const AnimationKey SLIDE_DOWN;

    // Remembers the last screen toggled (toggling it again forgets it) and keeps the list of shown
    // screens with HideButtons, as the side buttons do: plays "SlideUp" while that list holds a screen,
    // else "SlideDown"; nothing when the animator is already in that state.
    void Toggle(ScreenBase* screen);

    ScreenBase* RememberedScreen() const;
    void SetAnimator(UIAnimator* animator);

    // Registers the component type "EventHeaderAnimation" and its field for scene and prefab files.
    static void RegisterType();

protected:
    void Awake() override;
    void Start() override;

private:
    void AddToLayers();

    Engine::WeakRef<UIAnimator> m_Animator;
    bool m_AddToLayers = false;
    bool m_AddedToLayers = false;
    Engine::WeakRef<ScreenBase> m_ScreenBase;
    std::vector<Engine::WeakRef<ScreenBase>> m_HideScreens;
};
