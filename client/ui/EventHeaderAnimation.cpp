#include "ui/EventHeaderAnimation.h"

#include "ui/HideScreenList.h"
#include "ui/ScreenBase.h"
#include "ui/ScreenHandler.h"
#include "ui/ScreenManager.h"
#include "ui/UIAnimator.h"

#include "Engine/ComponentRegistry.h"

const AnimationKey EventHeaderAnimation::SLIDE_UP{"SlideUp"};
const AnimationKey EventHeaderAnimation::SLIDE_DOWN{"SlideDown"};

void EventHeaderAnimation::Awake()
{
    if (UIAnimator* animator = m_Animator.Get())
        animator->EndAnim(SLIDE_DOWN);
    AddToLayers();
}

void EventHeaderAnimation::Start()
{
    // The screen manager may wake after the header.
    AddToLayers();
}

void EventHeaderAnimation::AddToLayers()
{
    if (!m_AddToLayers || m_AddedToLayers)
        return;
    const ScreenManager* screens = ScreenManager::Instance();
    if (screens == nullptr)
        return;
    m_AddedToLayers = true;
    for (int layer = 0; layer <= static_cast<int>(ScreenManager::Layer::DebugScreen); ++layer)
        if (auto* handler =
                dynamic_cast<ScreenHandler*>(screens->GetLayer(static_cast<ScreenManager::Layer>(layer))))
            handler->AddEventHeader(this);
}

void EventHeaderAnimation::Toggle(ScreenBase* screen)
{
    if (screen == nullptr)
    {
        return;
    }
    const bool wasRemembered = m_ScreenBase.Get() == screen;
    m_ScreenBase = wasRemembered ? nullptr : screen;
    // The slide follows every shown screen that hides the buttons, not the last one toggled: with the
    // last one alone, screens whose pushes and pops interleave (the global menu opening the events
    // list, then closing under it) left the header out of view on the event map they led to.
    HideScreenList::Toggle(m_HideScreens, screen, screen->HideButtons());
    const AnimationKey& key = !m_HideScreens.empty() ? SLIDE_UP : SLIDE_DOWN;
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
        .Field("m_Animator", &EventHeaderAnimation::m_Animator)
        .Field("m_AddToLayers", &EventHeaderAnimation::m_AddToLayers);
}
