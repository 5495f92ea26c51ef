#pragma once

// ManagerLevelInfo: one rarity's row: the rarity's coloured name and its maximum level.

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <string>

namespace Engine::UI
{
class Text;
}
class RarityLookup;

class ManagerLevelInfo final : public Engine::Behaviour
{
public:
    void Initialize(const std::string& rarityID, std::int64_t maxLevel);

    // Registers the component type "ManagerLevelInfo" and its fields.
    static void RegisterType();

    Engine::WeakRef<RarityLookup> m_RarityLookup;
    Engine::WeakRef<Engine::UI::Text> m_RarityLabel;
    Engine::WeakRef<Engine::UI::Text> m_MaxLevelsLabel;
    std::string m_MaxLevelsTextID;
};
