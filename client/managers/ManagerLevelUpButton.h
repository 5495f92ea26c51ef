#pragma once

// ManagerLevelUpButton: a compact level-up button: below the maximum level it shows the collected and
// needed duplicates ("{0}/{1}"); at the maximum level (or for a manager not owned) it gives way to the
// maximum-level mark.

#include "tuning/MapsTuning.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

namespace Engine
{
class GameObject;
}
namespace Engine::UI
{
class Text;
}
class ButtonBase;

class ManagerLevelUpButton final : public Engine::Behaviour
{
public:
    void Init(const MapsTuning::Manager* manager);

    // Registers the component type "ManagerLevelUpButton" and its fields.
    static void RegisterType();

    Engine::WeakRef<ButtonBase> button;
    Engine::WeakRef<Engine::UI::Text> levelUpText;
    Engine::WeakRef<Engine::UI::Text> maxLevelText;
    Engine::WeakRef<Engine::UI::Text> cardsAmountText;
    Engine::WeakRef<Engine::GameObject> maxLevel;
};
