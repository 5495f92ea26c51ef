/*
 * Switches a tab between selected and unselected, at once or with animation, by driving its
 * button, its page and the page's animator together. A press goes to the tab set instead of
 * straight to Select, so that the set can unselect the previous tab and record the new one. A
 * linked button, page or animator that is missing is skipped.
 */
#include "ui/Tab.h"

#include "ui/AnimatedButton.h"
#include "ui/Tabs.h"
#include "ui/UIAnimator.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/UI/UIEvent.h"

void Tab::OnPress()
{
    if (Tabs* tabs = m_Tabs.Get())
    {
        tabs->SelectTab(this);
        return;
    }
    Engine::Debug::LogError("Tab " + GetGameObject()->GetName() + " has no tab set");
}

void Tab::SetPageActive(bool active) const
{
    if (Engine::GameObject* page = m_Content.Get())
    {
        page->SetActive(active);
    }
}

void Tab::SetTabSelected(bool select)
{
    if (AnimatedButton* button = m_AnimatedButton.Get())
    {
        button->SetInteractive(!select, true);
    }
    SetPageActive(select);
    if (UIAnimator* animator = m_ContentUIAnimator.Get())
    {
        animator->EndAnim(select ? TAB_IN : TAB_OUT);
    }
}

void Tab::Select(bool select)
{
    if (AnimatedButton* button = m_AnimatedButton.Get())
    {
        button->SetInteractive(!select, false);
    }
    UIAnimator* animator = m_ContentUIAnimator.Get();
    if (select)
    {
        // The page is activated before TAB_IN starts, so that the animation has an active page to
        // play on.
        SetPageActive(true);
        if (animator != nullptr)
        {
            animator->PlayAnim(TAB_IN);
        }
        return;
    }
    // The callback can run after this tab is gone, so it holds a weak reference and checks it; a
    // captured raw pointer could dangle.
    const Engine::WeakRef<Tab> self(this);
    const bool playing = animator != nullptr && animator->PlayAnim(TAB_OUT,
                                                                   [self]
                                                                   {
                                                                       if (Tab* tab = self.Get())
                                                                       {
                                                                           tab->OnTabOut();
                                                                       }
                                                                   });
    // With no animator, or when PlayAnim reports that nothing plays, there is no animation end to
    // wait for, so the page is turned off here.
    if (!playing)
    {
        OnTabOut();
    }
}

void Tab::OnTabOut()
{
    SetPageActive(false);
}

void Tab::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<Tab>("Tab")
        .Field("m_Content", &Tab::m_Content)
        .Field("m_Tabs", &Tab::m_Tabs)
        .Field("m_AnimatedButton", &Tab::m_AnimatedButton)
        .Field("m_ContentUIAnimator", &Tab::m_ContentUIAnimator);
    Engine::UI::EventMethodRegistry::Register<Tab>("OnPress", &Tab::OnPress);
}
