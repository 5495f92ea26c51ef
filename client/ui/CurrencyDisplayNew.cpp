#include "ui/CurrencyDisplayNew.h"

#include "ui/HideScreenList.h"
#include "ui/ScreenBase.h"
#include "ui/UIAnimator.h"

#include "Engine/ComponentRegistry.h"

void CurrencyDisplayNew::ShowHeader(ScreenBase* screen)
{
    if (screen == nullptr)
    {
        return;
    }
    HideScreenList::Toggle(m_HideScreens, screen, screen->HideHeader());
    UIAnimator* animator = m_HeaderAnimator.Get();
    if (animator == nullptr)
    {
        return;
    }
    if (!m_HideScreens.empty() && animator->IsInState(m_HeaderIn))
    {
        animator->PlayAnim(m_HeaderOut);
    }
    else if (m_HideScreens.empty() && animator->IsInState(m_HeaderOut))
    {
        animator->PlayAnim(m_HeaderIn);
    }
}

std::vector<ScreenBase*> CurrencyDisplayNew::HideScreens() const
{
    return HideScreenList::Live(m_HideScreens);
}

void CurrencyDisplayNew::SetHeaderAnimator(UIAnimator* animator, AnimationKey headerIn,
                                           AnimationKey headerOut)
{
    m_HeaderAnimator = animator;
    m_HeaderIn = std::move(headerIn);
    m_HeaderOut = std::move(headerOut);
}

void CurrencyDisplayNew::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<CurrencyDisplayNew>("CurrencyDisplayNew")
        .Field("m_HeaderAnimator", &CurrencyDisplayNew::m_HeaderAnimator)
        .Field("m_HeaderIn", &CurrencyDisplayNew::m_HeaderIn)
        .Field("m_HeaderOut", &CurrencyDisplayNew::m_HeaderOut);
}
