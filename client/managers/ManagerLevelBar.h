#pragma once

// ManagerLevelBar: one level's row: the level, the duplicates still missing for it (hidden once its
// running total is reached), the power's strength at that level with the power's icon, and the time
// label ("<color=#{0}>x{1}</color> ... <color=#{2}>{3}</color>" style: colour, strength, colour, whole
// seconds). The row of the manager's own level is highlighted.
//
//   bar->Initialize(manager, level, false);

#include "tuning/MapsTuning.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <cstdint>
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
class ColorObject;
class SpriteLookup;

class ManagerLevelBar final : public Engine::Behaviour
{
public:
    void Initialize(const MapsTuning::Manager* manager, std::int64_t level, bool showInfo);

    // Registers the component type "ManagerLevelBar" and its fields.
    static void RegisterType();

    Engine::WeakRef<SpriteLookup> m_PowersLookup;
    Engine::WeakRef<Engine::UI::Image> m_Highlight;
    Engine::WeakRef<Engine::UI::Text> m_LevelLabel;
    Engine::WeakRef<Engine::GameObject> m_Duplicate;
    Engine::WeakRef<Engine::UI::Text> m_DuplicateLabel;
    Engine::WeakRef<Engine::UI::Text> m_BoostMultiplier;
    Engine::WeakRef<Engine::UI::Image> m_BoostIcon;
    Engine::WeakRef<Engine::UI::Text> m_BoostTimeLabel;
    std::string m_BoostTimeTextID;
    Engine::WeakRef<ColorObject> m_BoostTimeColor;
};
