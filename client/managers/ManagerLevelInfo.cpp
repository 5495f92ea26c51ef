/*
 * Fills one row with a rarity's display name and its level cap; the cap comes from the caller, the
 * name from the lookup.
 */
#include "managers/ManagerLevelInfo.h"

#include "core/StringExtension.h"
#include "tuning/Rarity.h"
#include "tuning/RarityLookup.h"
#include "ui/LocalizationManager.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/UI/Text.h"

void ManagerLevelInfo::Initialize(const std::string& rarityID, std::int64_t maxLevel)
{
    Engine::WeakRef<Rarity> rarity;
    RarityLookup* lookup = m_RarityLookup.Get();
    // A missing table, an unknown ID and an empty asset reference are logged alike, and the row is
    // still filled.
    if (lookup == nullptr || !lookup->TryGetValue(rarityID, rarity) || rarity.Get() == nullptr)
        Engine::Debug::LogError("ManagerLevelInfo: no rarity asset for \"" + rarityID + "\"");
    // Without an asset the raw ID is shown, so the row stays identifiable.
    if (Engine::UI::Text* label = m_RarityLabel.Get())
        label->SetText(rarity.Get() != nullptr ? rarity.Get()->ToString() : rarityID);
    // The localized text is a format string that takes maxLevel as its argument.
    if (Engine::UI::Text* label = m_MaxLevelsLabel.Get())
        label->SetText(StringExtension::FormatSafe(LocalizationManager::Get(m_MaxLevelsTextID), maxLevel));
}

void ManagerLevelInfo::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<ManagerLevelInfo>("ManagerLevelInfo")
        .Field("m_RarityLookup", &ManagerLevelInfo::m_RarityLookup)
        .Field("m_RarityLabel", &ManagerLevelInfo::m_RarityLabel)
        .Field("m_MaxLevelsLabel", &ManagerLevelInfo::m_MaxLevelsLabel)
        .Field("m_MaxLevelsTextID", &ManagerLevelInfo::m_MaxLevelsTextID);
}
