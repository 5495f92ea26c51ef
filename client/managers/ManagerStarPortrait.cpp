/*
 * Fills a portrait from one manager's tuning data and passes the same manager and flags on to the
 * nested duplicate bar. Each part is held by a weak reference and tested before use, so a layout
 * that lacks one still gets the rest.
 */
#include "managers/ManagerStarPortrait.h"

#include "core/StringExtension.h"
#include "managers/ManagerLevelProgress.h"
#include "managers/ManagerLookups.h"
#include "tuning/Rarity.h"
#include "tuning/RarityLookup.h"
#include "tuning/maps/Manager.h"
#include "ui/LocalizationManager.h"
#include "ui/UIGradient.h"
#include "world/SpriteLookup.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

// Can be called again to show another manager. A null manager returns before anything is touched,
// so the card keeps what it showed last.
void ManagerStarPortrait::Initialize(const MapsTuning::Manager* manager, bool unlocked, bool showInfo)
{
    if (manager == nullptr)
        return;
    const MapsTuning::Manager::ManagerStats stats = manager->GetManagerStats();
    Rarity* rarity = ManagerLookups::RarityOf(m_RarityLookup, *manager);
    if (ManagerLevelProgress* progress = m_LevelProgress.Get())
        progress->Initialize(manager, unlocked, showInfo);
    if (Engine::UI::Image* portrait = m_ManagerPortrait.Get())
        portrait->SetSprite(ManagerLookups::SpriteOf(m_ManagerIcons, manager->PortraitID()));
    if (Engine::UI::Text* level = m_Level.Get())
    {
        // The text is set even while its object is inactive, so it is already current if the
        // object is shown later.
        level->GetGameObject()->SetActive(!showInfo);
        level->SetText(StringExtension::FormatSafe(LocalizationManager::Get(m_LevelTextID), stats.Level));
    }
    // A null rarity leaves the gradient's present colours in place. The first and fourth arguments
    // share one colour, the second and third the other.
    if (UIGradient* gradient = m_Gradient.Get(); gradient != nullptr && rarity != nullptr)
        gradient->SetColors(rarity->GradientColor1(), rarity->GradientColor2(), rarity->GradientColor2(),
                            rarity->GradientColor1());
}

ManagerLevelProgress* ManagerStarPortrait::LevelProgress() const
{
    return m_LevelProgress.Get();
}

void ManagerStarPortrait::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<ManagerStarPortrait>("ManagerStarPortrait")
        .Field("m_ManagerIcons", &ManagerStarPortrait::m_ManagerIcons)
        .Field("m_RarityLookup", &ManagerStarPortrait::m_RarityLookup)
        .Field("m_ManagerPortrait", &ManagerStarPortrait::m_ManagerPortrait)
        .Field("m_Level", &ManagerStarPortrait::m_Level)
        .Field("m_LevelProgress", &ManagerStarPortrait::m_LevelProgress)
        .Field("m_LevelTextID", &ManagerStarPortrait::m_LevelTextID)
        .Field("m_Gradient", &ManagerStarPortrait::m_Gradient);
}
