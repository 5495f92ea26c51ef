#pragma once

// SideButtons: the column of HUD side buttons that slides out of the way while a screen that asks for
// it (HideButtons) is shown. Here: the toggle the screen layers call at each push and pop; the
// column's buttons and their layout arrive with the HUD.

#include "core/AnimationKey.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <vector>

class ScreenBase;
class UIAnimator;

class SideButtons : public Engine::Behaviour
{
public:
    static const AnimationKey SLIDE_ON;
    static const AnimationKey SLIDE_OFF;

    // Takes the screen out of the hiding screens when it is there, else adds it when it has
    // HideButtons. Then plays "SlideOff" while any screen hides the column (unless already in it), or
    // "SlideOn" when none does (unless already in it).
    void Toggle(ScreenBase* screen);

    std::vector<ScreenBase*> HideScreens() const;
    void SetAnimator(UIAnimator* animator);

    // Registers the component type "SideButtons" and its field for scene and prefab files.
    static void RegisterType();

private:
    Engine::WeakRef<UIAnimator> m_Animator;
    std::vector<Engine::WeakRef<ScreenBase>> m_HideScreens;
};
