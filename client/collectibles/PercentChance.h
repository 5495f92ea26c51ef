#pragma once

// PercentChance: one odds row of a box: the rarity's plain name, its chance as the localized percent
// format (m_PercentTextID, the whole percent as argument 0) and the rarity's colour on the row image.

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
    // Answers whether the lookup holds the rarity; a row of another rarity still shows its id and its
    // chance, with the image's colour left as it was, and is logged.
    bool Initialize(const std::string& rarityID, std::int64_t percent);

    const std::string& RarityID() const { return m_RarityID; }
    std::int64_t Percent() const { return m_Percent; }

    // Registers the component type "PercentChance" and its fields.
    static void RegisterType();

    Engine::WeakRef<RarityLookup> m_RarityLookup;
    Engine::WeakRef<Engine::UI::Text> m_ManagerTypeLabel;
    Engine::WeakRef<Engine::UI::Text> m_PercentChanceLabel;
    std::string m_ManagerRarityTextID;
    std::string m_PercentTextID;
    Engine::WeakRef<Engine::UI::Image> m_RarityImage;

private:
    std::string m_RarityID;
    std::int64_t m_Percent = 0;
};
