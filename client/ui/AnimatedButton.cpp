/*
 * Turns press, release, cancel and interactive changes into animations on a weakly held animator,
 * and fires the click event on release. Without an animator the animations are skipped, but clicks
 * still go out.
 */
#include "ui/AnimatedButton.h"

#include "ui/UIAnimator.h"

#include "Engine/ComponentRegistry.h"

UIAnimator* AnimatedButton::Animator() const
{
    return m_Animator.Get();
}

void AnimatedButton::SetAnimator(UIAnimator* animator)
{
    m_Animator = animator;
}

Engine::UI::ClickEvent::ListenerID AnimatedButton::AddListener(std::function<void()> callback)
{
    return m_OnClick.AddListener(std::move(callback));
}

void AnimatedButton::RemoveAllListeners()
{
    m_OnClick.RemoveAllListeners();
}

void AnimatedButton::Play(const AnimationKey& key) const
{
    if (UIAnimator* animator = m_Animator.Get())
    {
        animator->PlayAnim(key);
    }
}

void AnimatedButton::OnInteractive(bool interactive, bool force)
{
    const AnimationKey& key = interactive ? ANIM_ENABLE : ANIM_DISABLE;
    UIAnimator* animator = m_Animator.Get();
    if (animator == nullptr)
    {
        return;
    }
    if (force)
    {
        animator->EndAnim(key);
    }
    else
    {
        animator->PlayAnim(key);
    }
}

void AnimatedButton::OnPress()
{
    Play(ANIM_PRESS);
}

void AnimatedButton::OnRelease()
{
    // Played before the callbacks run: if one of them disables the button, its "Disable" then
    // follows "Release" instead of being replaced by it.
    Play(ANIM_RELEASE);
    m_OnClick.Invoke();
}

void AnimatedButton::OnCancel()
{
    Play(ANIM_CANCEL);
}

void AnimatedButton::RegisterType()
{
    // The shared button fields are registered first, and the helper's result carries on the chain.
    RegisterButtonFields(Engine::ComponentRegistry::RegisterComponent<AnimatedButton>("AnimatedButton"))
        .Field("m_Animator", &AnimatedButton::m_Animator)
        .Field("m_OnClick", &AnimatedButton::m_OnClick);
}
