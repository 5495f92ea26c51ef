/*
 * Shows one pooled badge per preference id: Initialize clears the pool, sets up and activates a
 * badge for each id, then lays the row out. The manager argument is not read.
 */
#include "managers/ManagerPreferences.h"

#include "managers/ManagerPreference.h"
#include "ui/HorizontalList.h"
#include "ui/ManagerPreferenceList.h"
#include "ui/VerticalList.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"

void ManagerPreferences::Initialize(const std::vector<std::string>& preferences, const MapsTuning::Manager*,
                                    const MapsTuning::Station* station)
{
    ManagerPreferenceList* badges = m_Preferences.Get();
    if (badges == nullptr)
        return;
    badges->Clear();
    for (std::size_t i = 0; i < preferences.size(); ++i)
    {
        ManagerPreference* badge = badges->Item(static_cast<int>(i));
        // A badge the pool does not deliver is skipped, and the remaining preferences still show.
        if (badge == nullptr)
            continue;
        badge->InitializePreference(preferences[i], station);
        badge->GetGameObject()->SetActive(true);
    }
    // Layout comes last, so that it sees the badges just activated. The vertical content is asked
    // only when no horizontal one is set.
    if (HorizontalList* content = m_Content.Get())
        content->Reposition();
    else if (VerticalList* vertical = m_VerticalContent.Get())
        vertical->Reposition();
}

ManagerPreferenceList* ManagerPreferences::Preferences() const
{
    return m_Preferences.Get();
}

HorizontalList* ManagerPreferences::Content() const
{
    return m_Content.Get();
}

VerticalList* ManagerPreferences::VerticalContent() const
{
    return m_VerticalContent.Get();
}

void ManagerPreferences::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<ManagerPreferences>("ManagerPreferences")
        .Field("m_Preferences", &ManagerPreferences::m_Preferences)
        .Field("m_Content", &ManagerPreferences::m_Content)
        .Field("m_VerticalContent", &ManagerPreferences::m_VerticalContent);
}
