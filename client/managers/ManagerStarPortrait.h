#pragma once

// ManagerStarPortrait: a manager's portrait in a frame whose gradient takes the rarity's two colours,
// its level (hidden for a manager shown as an event reward) and its duplicate bar.
//
//   portrait->Initialize(manager, unlocked, showInfo);

#include "tuning/MapsTuning.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <string>

namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
class ManagerLevelProgress;
class RarityLookup;
class SpriteLookup;
class UIGradient;

class ManagerStarPortrait final : public Engine::Behaviour
{
public:
    void Initialize(const MapsTuning::Manager* manager, bool unlocked, bool showInfo);
    ManagerLevelProgress* LevelProgress() const;

    // Registers the component type "ManagerStarPortrait" and its fields.
    static void RegisterType();

    Engine::WeakRef<SpriteLookup> m_ManagerIcons;
    Engine::WeakRef<RarityLookup> m_RarityLookup;
    Engine::WeakRef<Engine::UI::Image> m_ManagerPortrait;
    Engine::WeakRef<Engine::UI::Text> m_Level;
    Engine::WeakRef<ManagerLevelProgress> m_LevelProgress;
    std::string m_LevelTextID;
    Engine::WeakRef<UIGradient> m_Gradient;
};
