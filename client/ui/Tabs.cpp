/*
 * Tracks the current tab and switches by unselecting the old one before recording and selecting
 * the new, at once in SetTabSelected and animated in SelectTab. Initialize instead sets each
 * listed tab, so it does not depend on which was current before.
 */
#include "ui/Tabs.h"

#include "ui/Tab.h"

#include "Engine/ComponentRegistry.h"

void Tabs::Initialize(Tab* defaultTab)
{
    m_CurrentTab = defaultTab;
    for (const Engine::WeakRef<Tab>& ref : m_Tabs)
    {
        if (Tab* tab = ref.Get())
        {
            tab->SetTabSelected(tab == defaultTab);
        }
    }
}

void Tabs::SetTabSelected(Tab* tab)
{
    if (Tab* current = m_CurrentTab.Get())
    {
        current->SetTabSelected(false);
    }
    m_CurrentTab = tab;
    if (tab != nullptr)
    {
        tab->SetTabSelected(true);
    }
}

void Tabs::SelectTab(Tab* tab)
{
    if (Tab* current = m_CurrentTab.Get())
    {
        current->Select(false);
    }
    // A null tab is accepted: the old one is unselected and none is current afterwards.
    m_CurrentTab = tab;
    if (tab != nullptr)
    {
        tab->Select(true);
    }
}

Tab* Tabs::CurrentTab() const
{
    return m_CurrentTab.Get();
}

Tab* Tabs::At(int index) const
{
    return index >= 0 && index < Count() ? m_Tabs[static_cast<std::size_t>(index)].Get() : nullptr;
}

int Tabs::IndexOf(const Tab* tab) const
{
    for (int i = 0; i < Count(); ++i)
    {
        // Instance IDs are compared, so the entries need not be resolved; a null tab matches
        // nothing, not even an empty entry.
        if (tab != nullptr && m_Tabs[static_cast<std::size_t>(i)].GetInstanceID() == tab->GetInstanceID())
        {
            return i;
        }
    }
    return -1;
}

void Tabs::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<Tabs>("Tabs").Field("m_Tabs", &Tabs::m_Tabs);
}
