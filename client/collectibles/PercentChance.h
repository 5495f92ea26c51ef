#pragma once

// PercentChance: one odds row of a manager box: the rarity's plain localized name, the chance in the
// localized percent format, and the row image in the rarity's colour. A rarity without an asset is
// logged and shows its id.
//
//   row->Initialize("Rare", 25);   // "Rare", "25%"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <string>

namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
class RarityLookup;

class PercentChance final : public Engine::Behaviour
{
public:
    void Initialize(const std::string& rarityID, std::int64_t percent);

    // Registers the component type "PercentChance" and its fields.
    static void RegisterType();

    Engine::WeakRef<RarityLookup> m_RarityLookup;
    Engine::WeakRef<Engine::UI::Text> m_ManagerTypeLabel;
    Engine::WeakRef<Engine::UI::Text> m_PercentChanceLabel;
    std::string m_ManagerRarityTextID;
    std::string m_PercentTextID;
    Engine::WeakRef<Engine::UI::Image> m_RarityImage;
};
