#pragma once

// StationManager: the manager row of the station upgrade screen. With a manager at the instance it
// shows the portrait, the preference badge for this station and the power button; without one, a
// button labelled to assign a manager (when the player owns one on the map) or to hire one. What the
// row's button opens is the screen's (StationDisplay::OnSelectManager).
//
//   row->Initialize(station, manager, [this] { OnBoostChange(); }, boostUnlikedStations);
//   glow->EnableBoostFX(row->ManagerBoostActive);

#include "tuning/MapsTuning.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <functional>
#include <string>

namespace Engine
{
class GameObject;
}
namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
class ManagerBoostButton;
class ManagerPreference;
class SpriteLookup;

class StationManager final : public Engine::Behaviour
{
public:
    void Initialize(const MapsTuning::Station* station, MapsTuning::Manager* manager,
                    std::function<void()> onBoostChange, bool managersBoostUnlikedStations);
    MapsTuning::Manager* Manager() const { return m_Manager; }

    // Registers the component type "StationManager" and its fields.
    static void RegisterType();

    Engine::WeakRef<SpriteLookup> m_ManagerIcons;
    Engine::WeakRef<Engine::GameObject> m_NoManager;
    Engine::WeakRef<Engine::UI::Text> m_NoManagerButtonLabel;
    std::string m_HireTextID;
    std::string m_AssignTextID;
    Engine::WeakRef<Engine::GameObject> m_WithManager;
    Engine::WeakRef<Engine::UI::Image> m_Portrait;
    Engine::WeakRef<ManagerBoostButton> m_ManagerBoostButton;
    Engine::WeakRef<ManagerPreference> m_ManagerPreference;
    // The manager's power runs (read by the screen after each change).
    bool ManagerBoostActive = false;

private:
    void OnBoostChange();

    const MapsTuning::Station* m_Station = nullptr;
    MapsTuning::Manager* m_Manager = nullptr;
    std::function<void()> m_OnBoostChange;
    bool m_ManagersBoostUnlikedStations = false;
};
