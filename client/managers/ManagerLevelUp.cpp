/*
 * Fills a summary card that sets a manager's current level against the one before it. Initialize
 * reads the level from the manager's stats, picks the two neighbouring rows of the map's level
 * table and the two matching stat sets of the manager's power, and writes the portrait and three
 * texts from them. A level with no predecessor in the table takes the other path: an error is
 * logged and Close switches the card's object off. Close is also registered by name, so a UI event
 * can reach it.
 */
#include "managers/ManagerLevelUp.h"

#include "core/StringExtension.h"
#include "managers/ManagerLookups.h"
#include "managers/ManagerStarPortrait.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/ManagerLevel.h"
#include "tuning/maps/ManagerPower.h"
#include "tuning/maps/ManagerRarity.h"
#include "tuning/maps/Map.h"
#include "ui/LocalizationManager.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <algorithm>

void ManagerLevelUp::Initialize(const MapsTuning::Manager* manager)
{
    m_Manager = manager;
    // With a null manager the texts, the portrait and the active state stay as they were; just the
    // stored pointer changes.
    if (manager == nullptr)
        return;
    const MapsTuning::Manager::ManagerStats stats = manager->GetManagerStats();
    const std::vector<MapsTuning::ManagerLevel>& levels = manager->GetMap().ManagerLevels();
    const std::int64_t level = stats.Level;
    // A summary compares with the level before: from level 2 up, within the level list.
    if (level < 2 || static_cast<std::size_t>(level) > levels.size())
    {
        Engine::Debug::LogError("ManagerLevelUp: " + manager->ManagerID() + " at level " +
                                std::to_string(level) +
                                " has no previous level to compare with; the card is left out");
        Close();
        return;
    }
    // Level n sits at index n - 1: at level 5 the card compares levels[3] with levels[4]. The
    // check above makes both indexes valid, and its test for level < 2 comes first so that a
    // negative level never reaches the unsigned cast.
    const MapsTuning::ManagerLevel& previous = levels[static_cast<std::size_t>(level - 2)];
    const MapsTuning::ManagerLevel& current = levels[static_cast<std::size_t>(level - 1)];
    const MapsTuning::ManagerPower* power = manager->Power();
    // Power stats use the same zero-based index but come back as an optional. A manager without a
    // power gets nullopt on both sides, and the two boost rows then print 0.0.
    const auto previousPower =
        power != nullptr
            ? power->GetPowerStats(static_cast<std::size_t>(std::max<std::int64_t>(0, level - 2)))
            : std::nullopt;
    const auto currentPower =
        power != nullptr
            ? power->GetPowerStats(static_cast<std::size_t>(std::max<std::int64_t>(0, level - 1)))
            : std::nullopt;
    if (ManagerStarPortrait* portrait = m_StarPortrait.Get())
        portrait->Initialize(manager, false, false);
    // Without a rarity the base is 0, so the productivity row reads 0.0 on both sides.
    const double benefit = manager->Rarity() != nullptr ? manager->Rarity()->BaseBenefit() : 0.0;
    // Builds one row as label, space and stat text, with both numbers put into the stat text at
    // one decimal. An unset text field is skipped and the other rows still appear.
    auto show = [](const Engine::WeakRef<Engine::UI::Text>& field, const std::string& labelID,
                   const std::string& statID, double before, double now)
    {
        if (Engine::UI::Text* text = field.Get())
            text->SetText(LocalizationManager::Get(labelID) + " " +
                          StringExtension::FormatSafe(LocalizationManager::Get(statID),
                                                      ManagerLookups::F1(before), ManagerLookups::F1(now)));
    };
    show(m_BoostLength, m_BoostLengthLabelID, m_BoostLengthStatID,
         previousPower ? previousPower->ActiveDuration : 0.0,
         currentPower ? currentPower->ActiveDuration : 0.0);
    show(m_BoostStrength, m_BoostStrengthLabelID, m_BoostStrengthStatID,
         previousPower ? previousPower->StrengthMultiplier : 0.0,
         currentPower ? currentPower->StrengthMultiplier : 0.0);
    // The multipliers scale the rarity's base: a base of 2 with multipliers 1.5 and 2 gives 3.0
    // before and 4.0 now.
    show(m_ProdStrength, m_ProdStrengthLabelID, m_ProdStrengthStatID,
         benefit * previous.BaseBenefitMultiplier, benefit * current.BaseBenefitMultiplier);
}

void ManagerLevelUp::Close()
{
    // Initialize does not turn the object back on, so showing the card again needs a separate
    // activation.
    GetGameObject()->SetActive(false);
}

void ManagerLevelUp::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<ManagerLevelUp>("ManagerLevelUp")
        .Field("m_StarPortrait", &ManagerLevelUp::m_StarPortrait)
        .Field("m_ProdStrength", &ManagerLevelUp::m_ProdStrength)
        .Field("m_ProdStrengthLabelID", &ManagerLevelUp::m_ProdStrengthLabelID)
        .Field("m_ProdStrengthStatID", &ManagerLevelUp::m_ProdStrengthStatID)
        .Field("m_BoostStrength", &ManagerLevelUp::m_BoostStrength)
        .Field("m_BoostStrengthLabelID", &ManagerLevelUp::m_BoostStrengthLabelID)
        .Field("m_BoostStrengthStatID", &ManagerLevelUp::m_BoostStrengthStatID)
        .Field("m_BoostLength", &ManagerLevelUp::m_BoostLength)
        .Field("m_BoostLengthLabelID", &ManagerLevelUp::m_BoostLengthLabelID)
        .Field("m_BoostLengthStatID", &ManagerLevelUp::m_BoostLengthStatID);
    Engine::UI::EventMethodRegistry::Register<ManagerLevelUp>("Close", &ManagerLevelUp::Close);
}
