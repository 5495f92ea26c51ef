#include "collectibles/PercentChance.h"

#include "core/StringExtension.h"
#include "tuning/Rarity.h"
#include "tuning/RarityLookup.h"
#include "ui/LocalizationManager.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

void PercentChance::Initialize(const std::string& rarityID, std::int64_t percent)
{
    Engine::WeakRef<Rarity> found;
    RarityLookup* rarities = m_RarityLookup.Get();
    const Rarity* rarity =
        rarities != nullptr && rarities->TryGetValue(rarityID, found) ? found.Get() : nullptr;
    if (rarity == nullptr)
        Engine::Debug::LogError("PercentChance: no rarity asset for \"" + rarityID + "\"");
    if (Engine::UI::Text* type = m_ManagerTypeLabel.Get())
        type->SetText(rarity != nullptr ? rarity->ToStringNoColor() : rarityID);
    if (Engine::UI::Text* chance = m_PercentChanceLabel.Get())
        chance->SetText(
            StringExtension::FormatSafe(LocalizationManager::Get(m_PercentTextID), std::to_string(percent)));
    if (Engine::UI::Image* image = m_RarityImage.Get(); image != nullptr && rarity != nullptr)
        image->SetColor(rarity->Color());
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
