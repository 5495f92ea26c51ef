#pragma once

// PowerDisplay: a card of one manager's power: its icon, the strength at the manager's level ("1.50x"),
// the localized description of what it changes, its active time and, when the card has one, the power
// button. OnActivate does nothing.

#include "tuning/MapsTuning.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <string>

namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
class ManagerBoostButton;
class SpriteLookup;

class PowerDisplay final : public Engine::Behaviour
{
public:
    void Initialize(MapsTuning::Manager* manager, bool setMultiplierText);
    void OverrideDurationLabel(double overrideDuration);
    void OnActivate() {}

    // Registers the component type "PowerDisplay" and its fields.
    static void RegisterType();

    Engine::WeakRef<SpriteLookup> m_PowerLookup;
    Engine::WeakRef<Engine::UI::Image> m_Icon;
    Engine::WeakRef<Engine::UI::Text> m_MultiplierLabel;
    Engine::WeakRef<Engine::UI::Text> m_DescriptionLabel;
    Engine::WeakRef<Engine::UI::Text> m_DurationLabel;
    std::string m_DurationTextID;
    Engine::WeakRef<ManagerBoostButton> m_ManagerBoostButton;

private:
    MapsTuning::Manager* m_Manager = nullptr;
};
