#pragma once

// AnimatedButtonIconPip: the wiggling attention marker on a HUD button. While it is enabled and its
// button is visible it wiggles (the controller's state "Base Layer.IconWiggle") once every loop
// delay: the wiggle clip ends with the animation event "StopPipAnimationWaitAndPlay", which waits the
// loop delay (game time) and plays it again.
//
//   pip->EnablePip(hasNews);      // from the button's availability event
//   pip->SetVisible(menuOpen);    // the button is on screen or not
//
// Pips are staggered so that they do not wiggle in unison: the first enable of each pip adds the
// shared start delay to its loop delay, and the shared delay then grows by START_DELAY_STEP. The
// shared delay is bounded: after START_DELAY_STEPS pips it starts again from 0 (0, 0.175, ..., 1.575,
// then 0), so pips made late in a long session do not wait ever longer. Place the pip on the object
// of its animation controller, so that the clip's event reaches it.

#include "Engine/Behaviour.h"
#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

namespace Engine
{
class Animator;
}

class AnimatedButtonIconPip final : public Engine::Behaviour
{
public:
    static constexpr const char* WIGGLE_STATE = "Base Layer.IconWiggle";
    static constexpr float START_DELAY_STEP = 0.175F;
    static constexpr int START_DELAY_STEPS = 10;

    void EnablePip(bool enable);
    void SetVisible(bool visible);
    // The wiggle's end (an animation event of its clip): wait the loop delay, then wiggle again.
    void StopPipAnimationWaitAndPlay();
    void PlayPipAnimationNoDelay();
    void UpdateState();

    bool IsPipEnabled() const { return m_IsPipEnabled; }
    bool IsVisible() const { return m_IsVisible; }
    // The stagger the next pip's first enable adds.
    static float GetAnimStartDelay() { return s_AnimStartDelay; }

    // Registers the component type "AnimatedButtonIconPip" and its animation event.
    static void RegisterType();

    Engine::WeakRef<Engine::Animator> m_Animator;
    // Seconds before each wiggle.
    float m_AnimationLoopDelay = 5.0F;

private:
    Engine::Coroutine WaitAndTryPlayAnim(float delay);
    void SetAnimatorEnabled(bool enabled) const;

    static inline float s_AnimStartDelay = 0.0F;
    static inline int s_AnimStartStep = 0;

    bool m_IsPipEnabled = false;
    bool m_IsFirstEnable = true;
    bool m_IsVisible = true;
};
