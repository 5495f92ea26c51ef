/*
 * Fills one odds row from a rarity id and a whole percent, degrading piece by piece: an unknown
 * rarity or an unset widget loses its own part while the rest is still written.
 */
#include "collectibles/PercentChance.h"

#include "core/GameDebug.h"
#include "tuning/Rarity.h"
#include "tuning/RarityLookup.h"
#include "ui/LocalizationManager.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

bool PercentChance::Initialize(const std::string& rarityID, std::int64_t percent)
{
    Engine::WeakRef<Rarity> rarity;
    RarityLookup* lookup = m_RarityLookup.Get();
    // The weak reference is checked as well as the lookup's answer, because an entry can exist
    // while its rarity object is gone; the later uses of rarity.Get() rely on this.
    const bool known = lookup != nullptr && lookup->TryGetValue(rarityID, rarity) && rarity.Get() != nullptr;
    if (!known)
        GameDebug::LogWarning("PercentChance: no rarity \"" + rarityID +
                              "\" in the rarity lookup; the odds row shows its id and chance without its colour");
    m_RarityID = rarityID;
    m_Percent = percent;
    if (Engine::UI::Text* type = m_ManagerTypeLabel.Get())
        type->SetText(known ? rarity.Get()->ToStringNoColor() : rarityID);
    if (Engine::UI::Text* label = m_PercentChanceLabel.Get())
    {
        // Replaces the first {0}, three characters long: "{0}%" with 25 gives "25%". A text
        // without the slot is dropped in favour of the bare number, so the chance can still be
        // read.
        std::string format = LocalizationManager::Get(m_PercentTextID);
        const std::string number = std::to_string(percent);
        const std::size_t at = format.find("{0}");
        label->SetText(at == std::string::npos ? number : format.replace(at, 3, number));
    }
    if (Engine::UI::Image* image = m_RarityImage.Get(); image != nullptr && known)
        image->SetColor(rarity.Get()->Color());
    return known;
}

void PercentChance::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<PercentChance>("PercentChance")
        .Field("m_RarityLookup", &PercentChance::m_RarityLookup)
        .Field("m_ManagerTypeLabel", &PercentChance::m_ManagerTypeLabel)
        .Field("m_PercentChanceLabel", &PercentChance::m_PercentChanceLabel)
        .Field("m_ManagerRarityTextID", &PercentChance::m_ManagerRarityTextID)
        .Field("m_PercentTextID", &PercentChance::m_PercentTextID)
        .Field("m_RarityImage", &PercentChance::m_RarityImage);
}
