#pragma once

// ManagerPreferences: the row of a manager's preference badges (the older manager rows, the
// preferences panel, the event start screen). One pooled badge per preference id, each set up as it is
// activated: the icon of its own preference, satisfied or unsatisfied by the tags of the station
// given (unassigned without one), so a pooled badge never keeps what it showed for another manager.
// Laid out by the horizontal content when set, else by the vertical one.
//
//   preferences->Initialize(manager->Prefs(), manager, station);

#include "tuning/MapsTuning.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <string>
#include <vector>

class HorizontalList;
class ManagerPreferenceList;
class VerticalList;

class ManagerPreferences final : public Engine::Behaviour
{
public:
    void Initialize(const std::vector<std::string>& preferences, const MapsTuning::Manager* manager,
                    const MapsTuning::Station* station);

    HorizontalList* Content() const;
    VerticalList* VerticalContent() const;
    ManagerPreferenceList* Preferences() const;

    // Registers the component type "ManagerPreferences" and its fields.
    static void RegisterType();

    Engine::WeakRef<ManagerPreferenceList> m_Preferences;
    Engine::WeakRef<HorizontalList> m_Content;
    Engine::WeakRef<VerticalList> m_VerticalContent;
};
