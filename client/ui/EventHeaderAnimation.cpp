#include "ui/EventHeaderAnimation.h"

#include "ui/ScreenBase.h"
#include "ui/UIAnimator.h"

#include "Engine/ComponentRegistry.h"

const AnimationKey EventHeaderAnimation::SLIDE_UP{"SlideUp"};
const AnimationKey EventHeaderAnimation::SLIDE_DOWN{"SlideDown"};

void EventHeaderAnimation::Toggle(ScreenBase* screen)
{
    if (screen == nullptr)
    {
        return;
    }
    const bool wasRemembered = m_ScreenBase.Get() == screen;
    m_ScreenBase = wasRemembered ? nullptr : screen;
    const AnimationKey& key = screen->HideButtons() && !wasRemembered ? SLIDE_UP : SLIDE_DOWN;
    UIAnimator* animator = m_Animator.Get();
    if (animator != nullptr && !animator->IsInState(key))
    {
        animator->PlayAnim(key);
    }
}

ScreenBase* EventHeaderAnimation::RememberedScreen() const
{
    return m_ScreenBase.Get();
}

void EventHeaderAnimation::SetAnimator(UIAnimator* animator)
{
    m_Animator = animator;
}

void EventHeaderAnimation::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<EventHeaderAnimation>("EventHeaderAnimation")
        .Field("m_Animator", &EventHeaderAnimation::m_Animator);
}
