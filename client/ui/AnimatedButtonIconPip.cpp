/*
 * Repeats a wiggle by switching the animator off, waiting in a coroutine and starting the clip
 * again. Enabling, showing and the clip's end event all lead to WaitAndTryPlayAnim, the one place
 * that starts the clip. The stagger between pips lives in statics that all of them share.
 */
#include "ui/AnimatedButtonIconPip.h"

#include "Engine/Animation/AnimationEventRegistry.h"
#include "Engine/Animation/Animator.h"
#include "Engine/ComponentRegistry.h"

void AnimatedButtonIconPip::EnablePip(bool enable)
{
    if (enable == m_IsPipEnabled)
        return;
    m_IsPipEnabled = enable;
    // Disabling only lowers the flag: a running wiggle plays to its end event, and the coroutine
    // started there then finds the flag down.
    if (!enable || !m_IsVisible)
        return;
    if (m_IsFirstEnable)
    {
        m_IsFirstEnable = false;
        // The stagger becomes a lasting part of this pip's loop. With the default of 5 seconds,
        // the first three pips get 5, 5.175 and 5.35.
        m_AnimationLoopDelay += s_AnimStartDelay;
        // Counted in whole steps, so that the stagger repeats exactly.
        s_AnimStartStep = (s_AnimStartStep + 1) % START_DELAY_STEPS;
        s_AnimStartDelay = static_cast<float>(s_AnimStartStep) * START_DELAY_STEP;
        StartCoroutine(WaitAndTryPlayAnim(m_AnimationLoopDelay));
        return;
    }
    PlayPipAnimationNoDelay();
}

void AnimatedButtonIconPip::SetVisible(bool visible)
{
    m_IsVisible = visible;
    UpdateState();
}

void AnimatedButtonIconPip::UpdateState()
{
    if (m_IsVisible)
        PlayPipAnimationNoDelay();
    else
        SetAnimatorEnabled(false);
}

void AnimatedButtonIconPip::PlayPipAnimationNoDelay()
{
    SetAnimatorEnabled(false);
    StartCoroutine(WaitAndTryPlayAnim(0.0F));
}

void AnimatedButtonIconPip::StopPipAnimationWaitAndPlay()
{
    SetAnimatorEnabled(false);
    StartCoroutine(WaitAndTryPlayAnim(m_AnimationLoopDelay));
}

Engine::Coroutine AnimatedButtonIconPip::WaitAndTryPlayAnim(float delay)
{
    if (delay > 0.0F)
        co_await Engine::WaitForSeconds{delay};
    else
        co_await Engine::NextFrame{};
    // Checked after the wait, because the pip may have been disabled or hidden meanwhile.
    if (!m_IsPipEnabled || !m_IsVisible)
    {
        SetAnimatorEnabled(false);
        co_return;
    }
    if (Engine::Animator* animator = m_Animator.Get())
    {
        animator->SetEnabled(true);
        animator->Play(WIGGLE_STATE, -1, 0.0F);
    }
}

void AnimatedButtonIconPip::SetAnimatorEnabled(bool enabled) const
{
    if (Engine::Animator* animator = m_Animator.Get())
        animator->SetEnabled(enabled);
}

void AnimatedButtonIconPip::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<AnimatedButtonIconPip>("AnimatedButtonIconPip")
        .Field("m_Animator", &AnimatedButtonIconPip::m_Animator)
        .Field("m_AnimationLoopDelay", &AnimatedButtonIconPip::m_AnimationLoopDelay);
    Engine::AnimationEventRegistry::Register<AnimatedButtonIconPip>(
        "StopPipAnimationWaitAndPlay", &AnimatedButtonIconPip::StopPipAnimationWaitAndPlay);
}
