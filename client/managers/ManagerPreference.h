#pragma once

// ManagerPreference: the preference badge of a manager. Exactly one of four states shows: with an
// assigned station, satisfied (the manager likes it) or unsatisfied; without one, recommended (it likes
// the recommended station) or unassigned. The state icons show the manager's first preference.
//
//   badge->Initialize(manager, assignedStation, nullptr);

#include "tuning/MapsTuning.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <string>

namespace Engine
{
class GameObject;
}
namespace Engine::UI
{
class Image;
}
class SpriteLookup;

class ManagerPreference final : public Engine::Behaviour
{
public:
    enum class State
    {
        None,
        Satisfied,
        Unsatisfied,
        Unassigned,
        Recommended,
    };

    void Initialize(const MapsTuning::Manager* manager, const MapsTuning::Station* assignedStation,
                    const MapsTuning::Station* recommendedStation);
    // One badge of a preference row: that preference's icon, satisfied or unsatisfied by the station's
    // tags ("All" satisfies any station), unassigned without a station.
    void InitializePreference(const std::string& preferenceID, const MapsTuning::Station* station);
    State Shown() const { return m_Shown; }
    // The preference the badge was last set up for ("" when set up for a whole manager).
    const std::string& PreferenceID() const { return m_PreferenceID; }

    // Registers the component type "ManagerPreference" and its fields.
    static void RegisterType();

    Engine::WeakRef<SpriteLookup> m_PreferenceIcons;
    Engine::WeakRef<Engine::GameObject> m_Satisfied;
    Engine::WeakRef<Engine::GameObject> m_Unsatisfied;
    Engine::WeakRef<Engine::GameObject> m_Unassigned;
    Engine::WeakRef<Engine::GameObject> m_Recommended;
    Engine::WeakRef<Engine::UI::Image> m_UnsatisfiedIcon;
    Engine::WeakRef<Engine::UI::Image> m_UnassignedIcon;
    Engine::WeakRef<Engine::UI::Image> m_RecommendedIcon;

private:
    void ShowState(State state);

    State m_Shown = State::None;
    std::string m_PreferenceID;
};
