/*
 * Turns the current map's rarities, preferences and powers into toggles, and turns the player's
 * switching into hide lists. BuildPanels makes one list of targets per panel and Fill binds them
 * to that panel's toggles, each of which is given this screen and its target. OnToggle then
 * changes the list matching the target's kind. Update moves the collapsible panels one at a time
 * and keeps the surrounding list laid out.
 */
#include "managers/ManagerFilter.h"

#include "managers/ManagerFilterPanel.h"
#include "managers/ManagerFilterToggle.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/ManagerPower.h"
#include "tuning/maps/ManagerRarity.h"
#include "tuning/maps/Map.h"
#include "ui/ManagerFilterToggleList.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "ui/VerticalList.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/UIEvent.h"

#include <algorithm>

namespace
{
// The lists hold what is hidden, so off adds and on removes. Nothing checks for duplicates: after
// two offs the list is {x, x}, and one on leaves {x}, still hidden. Switching on an entry that is
// not listed changes nothing.
template <class T> void Apply(std::vector<T>& list, const T& entry, bool on)
{
    if (!on)
    {
        list.push_back(entry);
        return;
    }
    if (auto found = std::find(list.begin(), list.end(), entry); found != list.end())
        list.erase(found);
}
} // namespace

void ManagerFilter::OnToggle(bool on, const Target& target)
{
    switch (target.m_Kind)
    {
    case Target::Kind::None:
        return;
    case Target::Kind::Rarity:
        Apply(m_Rarities, target.m_ID, on);
        return;
    case Target::Kind::Preference:
        Apply(m_Preferences, target.m_ID, on);
        return;
    case Target::Kind::PowerGroup:
        // Groups are matched by their operator==, which compares target type and stat only, so the
        // power ids inside do not affect removal.
        Apply(m_Powers, target.m_Group, on);
        return;
    case Target::Kind::Level:
        Apply(m_Levels, target.m_Level, on);
        return;
    }
}

void ManagerFilter::OnEnable()
{
    if (!m_Built)
        BuildPanels();
}

void ManagerFilter::BuildPanels()
{
    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    if (map == nullptr)
        return;
    // Set only once a map is there. Without one the flag stays false and the next OnEnable tries
    // again.
    m_Built = true;

    std::vector<const MapsTuning::ManagerRarity*> rarities;
    for (const auto& entry : map->ManagerRarities())
        if (entry.second != nullptr)
            rarities.push_back(entry.second.get());
    // Rarities that compare equal keep the map's order because the sort is stable.
    std::stable_sort(rarities.begin(), rarities.end(),
                     [](const auto* a, const auto* b) { return a->CompareTo(*b) < 0; });
    std::vector<Target> targets;
    for (const MapsTuning::ManagerRarity* rarity : rarities)
        targets.push_back({Target::Kind::Rarity, rarity->RarityID(), {}, 0});
    Fill(m_RarityPanel.Get(), targets);

    targets.clear();
    for (const auto& entry : map->Managers())
    {
        if (entry.second == nullptr)
            continue;
        // targets was cleared above and holds only preferences here, so comparing ids is enough.
        // Managers with {a, b} and {b, c} give the toggles a, b, c.
        for (const std::string& preference : entry.second->Prefs())
            if (std::none_of(targets.begin(), targets.end(),
                             [&](const Target& known) { return known.m_ID == preference; }))
                targets.push_back({Target::Kind::Preference, preference, {}, 0});
    }
    Fill(m_PreferencePanel.Get(), targets);

    std::vector<ManagerPowersGroup> groups;
    for (const auto& entry : map->ManagerPowers())
    {
        const MapsTuning::ManagerPower* power = entry.second.get();
        if (power == nullptr)
            continue;
        // Powers p1 (T, S), p2 (T, U) and p3 (T, S) give two groups, {p1, p3} and {p2}. The first
        // power met supplies the group's title and its id, so the map's order decides both.
        auto group = std::find_if(groups.begin(), groups.end(), [&](const ManagerPowersGroup& g)
                                  { return g.Holds(power->TargetType(), power->Stat()); });
        if (group != groups.end())
        {
            group->m_Powers.push_back(power->PowerID());
            continue;
        }
        ManagerPowersGroup added;
        // Only a capacity hint; a group can hold more than three powers.
        added.m_Powers.reserve(3);
        added.m_Powers.push_back(power->PowerID());
        added.m_TargetType = power->TargetType();
        added.m_Stat = power->Stat();
        added.m_Title = power->Title();
        groups.push_back(std::move(added));
    }
    targets.clear();
    for (ManagerPowersGroup& group : groups)
        targets.push_back({Target::Kind::PowerGroup, group.PowerID(), std::move(group), 0});
    Fill(m_PowerPanel.Get(), targets);

    // Laid out once, after all three panels have their content.
    if (VerticalList* list = m_List.Get())
        list->Reposition();
}

void ManagerFilter::Fill(ManagerFilterPanel* panel, const std::vector<Target>& targets)
{
    if (panel == nullptr)
        return;
    if (ManagerFilterToggleList* toggles = panel->ToggleList())
    {
        toggles->Clear();
        for (std::size_t i = 0; i < targets.size(); ++i)
        {
            if (ManagerFilterToggle* toggle = toggles->Item(static_cast<int>(i)))
            {
                // The toggle gets its target before it is made visible.
                toggle->Initialize(this, targets[i]);
                toggle->GetGameObject()->SetActive(true);
            }
        }
    }
    // Has to come last: the panel attaches its listeners to the toggles and counts the active
    // ones, so they must already be in place. It also runs for an empty target list.
    panel->Initialize();
}

// Each push starts at the top with scrolling off until OnPushIn. The toggles and hide lists are
// not touched, so earlier choices remain.
void ManagerFilter::OnPush(const ScreenInitInfo&)
{
    if (Engine::UI::ScrollRect* scroll = m_ScrollRect.Get())
    {
        if (Engine::UI::RectTransform* content = scroll->GetContent())
            content->SetAnchoredPosition({0.0f, 0.0f});
        scroll->SetEnabled(false);
    }
}

void ManagerFilter::OnPushIn()
{
    ScreenBase::OnPushIn();
    if (Engine::UI::ScrollRect* scroll = m_ScrollRect.Get())
        scroll->SetEnabled(true);
}

void ManagerFilter::Update()
{
    // One body moves at a time, in panel order; the list follows the moving one.
    for (const auto* panel : {&m_RarityPanel, &m_PreferencePanel, &m_PowerPanel})
    {
        ManagerFilterPanel* live = panel->Get();
        // A true result means this body is still moving, and the return makes later panels wait.
        // If the rarity and power panels are both switched, the power body starts only once the
        // rarity body reports false.
        if (live != nullptr && live->UpdateExpandable())
        {
            if (VerticalList* list = m_List.Get())
                list->Reposition();
            return;
        }
    }
}

// This and the two getters below return null when the panel reference is not set.
ManagerFilterPanel* ManagerFilter::RarityPanel() const
{
    return m_RarityPanel.Get();
}

ManagerFilterPanel* ManagerFilter::PreferencePanel() const
{
    return m_PreferencePanel.Get();
}

ManagerFilterPanel* ManagerFilter::PowerPanel() const
{
    return m_PowerPanel.Get();
}

void ManagerFilter::RegisterType()
{
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<ManagerFilter>("ManagerFilter"))
        .Field("m_List", &ManagerFilter::m_List)
        .Field("m_RarityPanel", &ManagerFilter::m_RarityPanel)
        .Field("m_PreferencePanel", &ManagerFilter::m_PreferencePanel)
        .Field("m_PowerPanel", &ManagerFilter::m_PowerPanel)
        .Field("m_ScrollRect", &ManagerFilter::m_ScrollRect);
    Engine::UI::EventMethodRegistry::Register<ManagerFilter>("Close", &ManagerFilter::Close);
}
