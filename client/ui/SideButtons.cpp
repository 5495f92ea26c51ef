#include "ui/SideButtons.h"

#include "ui/HideScreenList.h"
#include "ui/ScreenBase.h"
#include "ui/UIAnimator.h"

#include "Engine/ComponentRegistry.h"

const AnimationKey SideButtons::SLIDE_ON{"SlideOn"};
const AnimationKey SideButtons::SLIDE_OFF{"SlideOff"};

void SideButtons::Toggle(ScreenBase* screen)
{
    if (screen == nullptr)
    {
        return;
    }
    HideScreenList::Toggle(m_HideScreens, screen, screen->HideButtons());
    UIAnimator* animator = m_Animator.Get();
    if (animator == nullptr)
    {
        return;
    }
    if (!m_HideScreens.empty() && !animator->IsInState(SLIDE_OFF))
    {
        animator->PlayAnim(SLIDE_OFF);
    }
    else if (m_HideScreens.empty() && !animator->IsInState(SLIDE_ON))
    {
        animator->PlayAnim(SLIDE_ON);
    }
}

std::vector<ScreenBase*> SideButtons::HideScreens() const
{
    return HideScreenList::Live(m_HideScreens);
}

void SideButtons::SetAnimator(UIAnimator* animator)
{
    m_Animator = animator;
}

void SideButtons::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<SideButtons>("SideButtons")
        .Field("m_Animator", &SideButtons::m_Animator);
}
