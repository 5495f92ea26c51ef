#pragma once

// Tabs: a fixed list of tabs of which one is current. Screens initialise it each time they are pushed
// and switch it from the tabs' buttons.
//
//   tabs->Initialize(tabs->At(0));     // every tab set instantly; only the default page shown
//   tabs->SelectTab(statsTab);         // the old page animates out while the new one animates in
//
// After Initialize or SetTabSelected exactly the current tab's page is active and its button not
// interactive; every other page is inactive and its button interactive. A default tab that is not in
// the list leaves every tab unselected. The list is scene data: it offers reading only (indexing,
// Count, Contains, IndexOf, enumeration in order).

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <vector>

class Tab;

class Tabs final : public Engine::Behaviour
{
public:
    void Initialize(Tab* defaultTab);
    void SetTabSelected(Tab* tab);
    void SelectTab(Tab* tab);
    // The current tab, null until the first selection.
    Tab* CurrentTab() const;

    // The tab at the index, or null.
    Tab* At(int index) const;
    Tab* operator[](int index) const { return At(index); }
    int Count() const { return static_cast<int>(m_Tabs.size()); }
    bool Contains(const Tab* tab) const { return IndexOf(tab) >= 0; }
    // -1 when the tab is not in the list.
    int IndexOf(const Tab* tab) const;
    bool IsReadOnly() const { return true; }
    auto begin() const { return m_Tabs.cbegin(); }
    auto end() const { return m_Tabs.cend(); }

    // Registers the component type "Tabs" and its fields for scene and prefab files.
    static void RegisterType();

    // The tabs in display order.
    std::vector<Engine::WeakRef<Tab>> m_Tabs;

private:
    Engine::WeakRef<Tab> m_CurrentTab;
};
