#pragma once

// ManagerPreference: the preference badge of a manager. Exactly one of four states shows: with an
// assigned station, satisfied (the manager likes it) or unsatisfied; without one, recommended (it likes
// the recommended station) or unassigned. The state icons show the manager's first preference.
//
//   badge->Initialize(manager, assignedStation, nullptr);

#include "tuning/MapsTuning.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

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
    State Shown() const { return m_Shown; }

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
    State m_Shown = State::None;
};
