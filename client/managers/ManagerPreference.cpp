/*
 * Drives a preference badge with four state objects, of which at most one is active. There are two
 * ways in: Initialize judges a manager against an assigned or a recommended station, and
 * InitializePreference judges a single preference ID against one station's tags. Both set the
 * icons first and then settle on a state, which is kept in m_Shown. ShowState can also be called
 * alone to change the state and leave the icons as they are.
 */
#include "managers/ManagerPreference.h"

#include "tuning/maps/Manager.h"
#include "tuning/maps/Station.h"
#include "world/SpriteLookup.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"

#include <algorithm>

namespace
{
// An unset object is skipped, so a badge may be built with fewer than four states.
void Show(const Engine::WeakRef<Engine::GameObject>& object, bool shown)
{
    if (Engine::GameObject* state = object.Get())
        state->SetActive(shown);
}
} // namespace

void ManagerPreference::Initialize(const MapsTuning::Manager* manager,
                                   const MapsTuning::Station* assignedStation,
                                   const MapsTuning::Station* recommendedStation)
{
    // Drops the ID left by an earlier InitializePreference, since the badge now stands for a
    // manager.
    m_PreferenceID.clear();
    if (manager == nullptr)
    {
        // No manager means no state at all, so all four objects go off; the icons are not touched.
        m_Shown = State::None;
        Show(m_Satisfied, false);
        Show(m_Unsatisfied, false);
        Show(m_Unassigned, false);
        Show(m_Recommended, false);
        return;
    }
    // The icon comes from the manager's first preference, even if a later one matches the station.
    // Without a table or preferences the icons keep their earlier sprite, while a preference
    // missing from the table sets them to null.
    if (SpriteLookup* icons = m_PreferenceIcons.Get(); icons != nullptr && !manager->Prefs().empty())
    {
        Engine::WeakRef<Engine::World::Sprite> found;
        Engine::Sprite* icon = icons->TryGetValue(manager->Prefs().front(), found) ? found.Get() : nullptr;
        for (const auto* image : {&m_UnsatisfiedIcon, &m_UnassignedIcon, &m_RecommendedIcon})
            if (Engine::UI::Image* shown = image->Get())
                shown->SetSprite(icon);
    }
    const bool likesAssigned = assignedStation != nullptr && manager->LikesStation(*assignedStation) > 0;
    const bool likesRecommended =
        recommendedStation != nullptr && manager->LikesStation(*recommendedStation) > 0;
    // An assigned station takes priority: if the manager dislikes it the badge reads unsatisfied,
    // even when the recommended station would suit. The recommendation counts for an unassigned
    // manager alone.
    if (assignedStation != nullptr)
        m_Shown = likesAssigned ? State::Satisfied : State::Unsatisfied;
    else
        m_Shown = likesRecommended ? State::Recommended : State::Unassigned;
    Show(m_Satisfied, m_Shown == State::Satisfied);
    Show(m_Unsatisfied, m_Shown == State::Unsatisfied);
    Show(m_Unassigned, m_Shown == State::Unassigned);
    Show(m_Recommended, m_Shown == State::Recommended);
}

void ManagerPreference::InitializePreference(const std::string& preferenceID,
                                             const MapsTuning::Station* station)
{
    m_PreferenceID = preferenceID;
    // Starts at null, so a missing table clears the icons here, unlike in Initialize, where it
    // leaves them alone.
    Engine::Sprite* icon = nullptr;
    if (SpriteLookup* icons = m_PreferenceIcons.Get())
    {
        Engine::WeakRef<Engine::World::Sprite> found;
        icon = icons->TryGetValue(preferenceID, found) ? found.Get() : nullptr;
    }
    for (const auto* image : {&m_UnsatisfiedIcon, &m_UnassignedIcon, &m_RecommendedIcon})
        if (Engine::UI::Image* shown = image->Get())
            shown->SetSprite(icon);
    // Without a station there is nothing to judge, so the preference shows as unassigned. This
    // path does not produce the recommended state.
    State state = State::Unassigned;
    if (station != nullptr)
    {
        const std::vector<std::string>& tags = station->Prefs();
        // The all-stations preference matches every station without being among its tags; any
        // other ID needs an exact match.
        const bool liked = preferenceID == MapsTuning::Manager::AllStationsPref ||
                           std::find(tags.begin(), tags.end(), preferenceID) != tags.end();
        state = liked ? State::Satisfied : State::Unsatisfied;
    }
    ShowState(state);
}

void ManagerPreference::ShowState(State state)
{
    // State::None equals none of the four compared below, so passing it hides the whole badge.
    m_Shown = state;
    Show(m_Satisfied, state == State::Satisfied);
    Show(m_Unsatisfied, state == State::Unsatisfied);
    Show(m_Unassigned, state == State::Unassigned);
    Show(m_Recommended, state == State::Recommended);
}

void ManagerPreference::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<ManagerPreference>("ManagerPreference")
        .Field("m_PreferenceIcons", &ManagerPreference::m_PreferenceIcons)
        .Field("m_Satisfied", &ManagerPreference::m_Satisfied)
        .Field("m_Unsatisfied", &ManagerPreference::m_Unsatisfied)
        .Field("m_Unassigned", &ManagerPreference::m_Unassigned)
        .Field("m_Recommended", &ManagerPreference::m_Recommended)
        .Field("m_UnsatisfiedIcon", &ManagerPreference::m_UnsatisfiedIcon)
        .Field("m_UnassignedIcon", &ManagerPreference::m_UnassignedIcon)
        .Field("m_RecommendedIcon", &ManagerPreference::m_RecommendedIcon);
}
