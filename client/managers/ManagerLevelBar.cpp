/*
 * Fills one row of a manager's level table from the map's level list and the manager's power.
 * Initialize works in two stages: level, highlight and missing duplicates come first, and the
 * boost texts follow only if the power has stats for that level. Levels count from 1 while both
 * tables are indexed from 0, so each lookup uses level - 1.
 */
#include "managers/ManagerLevelBar.h"

#include "core/StringExtension.h"
#include "managers/ManagerLookups.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/ManagerLevel.h"
#include "tuning/maps/ManagerPower.h"
#include "tuning/maps/Map.h"
#include "ui/ColorObject.h"
#include "ui/LocalizationManager.h"
#include "world/SpriteLookup.h"

#include "Engine/ColorUtility.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

#include <algorithm>
#include <cstdio>

namespace
{
// The culture's default fixed-point form: two decimals.
std::string Fixed(double value)
{
    // 1.5 becomes "1.50". snprintf cuts a longer result to the buffer, leaving 63 characters and
    // the terminator.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}
} // namespace

// A null manager leaves the row untouched.
void ManagerLevelBar::Initialize(const MapsTuning::Manager* manager, std::int64_t level, bool /*showInfo*/)
{
    if (manager == nullptr)
        return;
    const MapsTuning::Manager::ManagerStats stats = manager->GetManagerStats();
    const std::vector<MapsTuning::ManagerLevel>& levels = manager->GetMap().ManagerLevels();
    // With 10 entries, levels 1 to 10 pass and read indices 0 to 9; 0 and 11 hide the row instead
    // of reading outside the list.
    if (level < 1 || static_cast<std::size_t>(level) > levels.size())
    {
        Engine::Debug::LogError("ManagerLevelBar: level " + std::to_string(level) + " of " +
                                manager->ManagerID() + " is not in the level list; the row is left out");
        GetGameObject()->SetActive(false);
        return;
    }
    const MapsTuning::ManagerLevel& entry = levels[static_cast<std::size_t>(level - 1)];
    if (Engine::UI::Image* highlight = m_Highlight.Get())
        highlight->SetEnabled(level == stats.Level);
    if (Engine::UI::Text* label = m_LevelLabel.Get())
        label->SetText(std::to_string(level));
    // The requirement is a running total, so it is compared with all duplicates collected. A total
    // of 12 with 9 collected leaves 3; with 14 collected the result is -2 and the marker is
    // hidden.
    const std::int64_t missing = entry.TotalDupesRequired - stats.DupeCount;
    if (Engine::GameObject* duplicate = m_Duplicate.Get())
        duplicate->SetActive(missing > 0);
    // The text is written only for a positive count, so no zero or negative number gets into the
    // label.
    if (Engine::UI::Text* label = m_DuplicateLabel.Get(); label != nullptr && missing > 0)
        label->SetText(std::to_string(missing));

    // A manager without a power and a power without stats for this level both end as an empty
    // optional, which lets one check below cover both.
    const MapsTuning::ManagerPower* power = manager->Power();
    const auto powerStats =
        power != nullptr
            ? power->GetPowerStats(static_cast<std::size_t>(std::max<std::int64_t>(0, level - 1)))
            : std::nullopt;
    // The level part of the row is already filled and stays; the boost widgets keep what they
    // showed.
    if (!powerStats)
    {
        Engine::Debug::LogError("ManagerLevelBar: " + manager->ManagerID() + " has no power with levels");
        return;
    }
    if (Engine::UI::Text* multiplier = m_BoostMultiplier.Get())
        multiplier->SetText("x" + Fixed(powerStats->StrengthMultiplier));
    // The power cannot be null here, because powerStats has a value only when it came from one.
    if (Engine::UI::Image* icon = m_BoostIcon.Get())
        icon->SetSprite(ManagerLookups::SpriteOf(m_PowersLookup, power->PowerID()));
    if (Engine::UI::Text* time = m_BoostTimeLabel.Get())
    {
        // The hex digits come without a leading #, which the localized text has to supply. They
        // are passed twice, once for each coloured span.
        const std::string colour =
            Engine::ColorUtility::ToHtmlStringRGB(ColorObject::ToColor(m_BoostTimeColor.Get()));
        // The duration is cast to a whole number, so 90.5 would show as 90.
        time->SetText(StringExtension::FormatSafe(LocalizationManager::Get(m_BoostTimeTextID), colour,
                                                  Fixed(powerStats->StrengthMultiplier), colour,
                                                  static_cast<std::int64_t>(powerStats->ActiveDuration)));
    }
}

void ManagerLevelBar::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<ManagerLevelBar>("ManagerLevelBar")
        .Field("m_PowersLookup", &ManagerLevelBar::m_PowersLookup)
        .Field("m_Highlight", &ManagerLevelBar::m_Highlight)
        .Field("m_LevelLabel", &ManagerLevelBar::m_LevelLabel)
        .Field("m_Duplicate", &ManagerLevelBar::m_Duplicate)
        .Field("m_DuplicateLabel", &ManagerLevelBar::m_DuplicateLabel)
        .Field("m_BoostMultiplier", &ManagerLevelBar::m_BoostMultiplier)
        .Field("m_BoostIcon", &ManagerLevelBar::m_BoostIcon)
        .Field("m_BoostTimeLabel", &ManagerLevelBar::m_BoostTimeLabel)
        .Field("m_BoostTimeTextID", &ManagerLevelBar::m_BoostTimeTextID)
        .Field("m_BoostTimeColor", &ManagerLevelBar::m_BoostTimeColor);
}
