/*
 * Keeps the switch state in m_On and matches each button callback with the animation for that
 * state. User input flips it through OnRelease, which notifies listeners, while On(bool) only sets
 * the pose.
 */
#include "ui/Toggle.h"

#include "ui/UIAnimator.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/PointerEventData.h"

UIAnimator* Toggle::Animator() const
{
    return m_Animator.Get();
}

void Toggle::On(bool on)
{
    m_On = on;
    if (UIAnimator* animator = m_Animator.Get())
    {
        animator->EndAnim(on ? ANIM_TOGGLE_ON : ANIM_TOGGLE_OFF);
    }
}

void Toggle::Start()
{
    On(m_On);
}

void Toggle::Play(const AnimationKey& key) const
{
    if (UIAnimator* animator = m_Animator.Get())
    {
        animator->PlayAnim(key);
    }
}

void Toggle::PointerExit(Engine::UI::PointerEventData& eventData)
{
    const float movement = eventData.GetDelta().x;
    // While on, a drag delta of -5 flips the switch and +5 does not; a delta of 0 goes to the base
    // handling.
    if (eventData.IsDragging() && ((m_On && movement < 0.0f) || (!m_On && movement > 0.0f)))
    {
        // A swipe off the switch toward its other side flips it.
        Release();
        return;
    }
    ButtonBase::PointerExit(eventData);
}

void Toggle::OnPress()
{
    Play(m_On ? ANIM_PRESS_ON : ANIM_PRESS_OFF);
}

void Toggle::OnCancel()
{
    Play(m_On ? ANIM_RELEASE_ON : ANIM_RELEASE_OFF);
}

void Toggle::OnRelease()
{
    // The animation is chosen from the old state, but listeners run after the inversion, so On()
    // agrees with their argument.
    Play(m_On ? ANIM_TOGGLE_OFF : ANIM_TOGGLE_ON);
    m_On = !m_On;
    m_OnToggle.Invoke(m_On);
}

void Toggle::RegisterType()
{
    RegisterButtonFields(Engine::ComponentRegistry::RegisterComponent<Toggle>("AnimatedToggle"))
        .Field("m_Animator", &Toggle::m_Animator)
        .Field("m_OnToggle", &Toggle::m_OnToggle)
        .Field("m_On", &Toggle::m_On);
}
