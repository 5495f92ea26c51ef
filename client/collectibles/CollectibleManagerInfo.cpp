/*
 * Fills a two-page card panel from a manager's tuning and flips between its pages. Initialize
 * stores the manager and whether the given level counts as owned, resets both pages, fills either
 * the locked texts or the boost texts and bars, and then hands the manager to the preference
 * panel. The arrow handlers compute nothing: they toggle objects and use the stored flag to pick
 * which content comes back, so they depend on an earlier Initialize. Widgets are held by weak
 * references, and an unset one is skipped while the rest is still drawn.
 */
#include "collectibles/CollectibleManagerInfo.h"

#include "core/GameDebug.h"
#include "managers/ManagerPreferencePanel.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/ManagerPower.h"
#include "ui/LocalizationManager.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

namespace
{
void Show(const Engine::WeakRef<Engine::GameObject>& object, bool shown)
{
    if (Engine::GameObject* target = object.Get())
        target->SetActive(shown);
}

void SetText(const Engine::WeakRef<Engine::UI::Text>& label, const std::string& text)
{
    if (Engine::UI::Text* shown = label.Get())
        shown->SetText(text);
}

void SetFill(const Engine::WeakRef<Engine::UI::Image>& image, double fill)
{
    // A NaN or infinite ratio draws an empty bar instead of reaching the image; values outside 0
    // to 1 are passed on unclamped.
    if (Engine::UI::Image* shown = image.Get())
        shown->SetFillAmount(std::isfinite(fill) ? static_cast<float>(fill) : 0.0f);
}

std::string Formatted(const std::string& id, const std::vector<std::string>& values)
{
    std::string text = LocalizationManager::Get(id);
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        const std::string slot = "{" + std::to_string(i) + "}";
        // The search resumes behind the inserted value, so a value that contains its own slot,
        // such as "{0}" for slot 0, cannot loop forever.
        for (std::size_t at = text.find(slot); at != std::string::npos; at = text.find(slot, at + values[i].size()))
            text.replace(at, slot.size(), values[i]);
    }
    return text;
}

// A number with two decimals, as the strength of a power is shown.
std::string Fixed(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", std::isfinite(value) ? value : 0.0);
    return text;
}

// A whole number of seconds, rounded, with no decimals.
std::string Whole(double value)
{
    // llround rounds halves away from zero, so 12.5 gives "13"; NaN and infinity are turned into 0
    // first because llround has no defined result for them.
    return std::to_string(static_cast<long long>(std::llround(std::isfinite(value) ? value : 0.0)));
}

std::string Upper(std::string text)
{
    // Works byte by byte. The unsigned char parameter matters: toupper is undefined for negative
    // values, which bytes above 127 become where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}
} // namespace

void CollectibleManagerInfo::Initialize(const MapsTuning::Manager* manager, std::int64_t level,
                                        const std::string& descriptionID)
{
    // Everything is put back to the manager page first, because the panel may be reused after a
    // card that was left on the station page, where the right arrow's handler had also hidden the
    // header.
    Show(m_LockedContent, false);
    Show(m_UnlockedContent, false);
    Show(m_LeftArrow, false);
    Show(m_RightArrow, true);
    Show(m_StationInfoContent, false);
    if (Engine::UI::Text* header = m_HeaderText.Get())
        header->GetGameObject()->SetActive(true);
    // Both fields are set before the null check, so the accessors and arrows reflect this call
    // even when it stops early.
    m_Manager = manager;
    m_unlocked = level > 0;
    if (manager == nullptr)
    {
        GameDebug::LogWarning("CollectibleManagerInfo: no manager of the current map to show");
        return;
    }
    const MapsTuning::ManagerPower* power = manager->Power();
    const MapsTuning::Manager::ManagerStats stats = manager->GetManagerStats();
    std::optional<MapsTuning::ManagerPower::ManagerPowerStats> entry;
    // Power levels are counted from 0 and manager levels from 1: level 3 reads entry 2, while
    // levels 0 and 1 both read entry 0. The entry stays empty without a power or without stats for
    // that level, and strength then shows as 0.00.
    if (power != nullptr)
        entry = power->GetPowerStats(static_cast<std::size_t>(std::max(0, stats.Level - 1)));
    if (!entry)
        GameDebug::LogWarning("CollectibleManagerInfo: manager " + manager->ManagerID() +
                              " has no power levels; its power is shown as none");
    const double strength = entry ? entry->StrengthMultiplier : 0.0;
    // The longer of the manager's own duration and the power entry's wins, so 20 and 30 seconds
    // give 30; the manager's value stands alone when there is no entry.
    const double duration = std::max(stats.ActiveDuration, entry ? entry->ActiveDuration : 0.0);

    // Ownership comes from the level argument, not from the manager's stats, which supply only the
    // numbers.
    if (!m_unlocked)
    {
        SetText(m_HeaderText, descriptionID.empty() ? manager->Description()
                                                    : LocalizationManager::Get(descriptionID + "_LOCKED"));
        Show(m_LockedContent, true);
        // Target type and stat are joined without a separator, so "foo" and "bar" give the text id
        // "FOOBAR_ID".
        const std::string statID =
            power != nullptr ? Upper(power->TargetType()) + Upper(power->Stat()) + "_ID" : std::string();
        SetText(m_ManagerStat,
                Formatted("MYTHIC_MANAGER_STAT", {Upper(LocalizationManager::Get(statID)), Fixed(strength)}));
        SetText(m_ManagerStatTime, Formatted("MYTHIC_MANAGER_TIME", {Whole(duration)}));
    }
    else
    {
        SetText(m_HeaderText, descriptionID.empty()
                                  ? manager->Description()
                                  : LocalizationManager::Get(descriptionID) + " " + Fixed(strength) + "x");
        Show(m_UnlockedContent, true);
        const double most = manager->GetMaxManagerDurationStats();
        // Next is a total duration, not a gain. With 30 seconds now, 36 next and 60 at most, the
        // texts show 60, 6 and 30, and the bars fill to 0.5 and 0.6. Both bars are measured from
        // zero, so the difference between them is the gain.
        const double next = manager->GetNextManagerDurationStats(stats.Level);
        SetText(m_BoostMax, Formatted("MAX_BOOST_PCT", {Formatted("NUMBER_SEC", {Whole(most)})}));
        SetText(m_BoostNext, Formatted("NEXT_LEVEL_TIME", {Whole(next - duration)}));
        SetText(m_BoostCurrent, Formatted("CURRENT_LEVEL_TIME", {Whole(duration)}));
        // The check on most avoids dividing by zero and leaves both bars empty when no maximum is
        // known.
        SetFill(m_BoostFG, most > 0 ? duration / most : 0.0);
        SetFill(m_BoostNextFG, most > 0 ? next / most : 0.0);
    }
    if (ManagerPreferencePanel* preferences = m_ManagerPreferencePanel.Get())
        preferences->Initialize(manager->ManagerID(), true, true);
    // Repeated after the preference panel is filled, so the card opens on the manager page
    // whatever that call did to its objects.
    Show(m_StationInfoContent, false);
}

void CollectibleManagerInfo::OnLeftArrowPressed()
{
    Show(m_LeftArrow, false);
    Show(m_RightArrow, true);
    // Exactly one of the two contents is requested, by the flag Initialize stored, so paging back
    // does not need the manager's stats again.
    Show(m_UnlockedContent, m_unlocked);
    Show(m_LockedContent, !m_unlocked);
    Show(m_StationInfoContent, false);
    if (Engine::UI::Text* header = m_HeaderText.Get())
        header->GetGameObject()->SetActive(true);
}

void CollectibleManagerInfo::OnRightArrowPressed()
{
    Show(m_LeftArrow, true);
    Show(m_RightArrow, false);
    Show(m_UnlockedContent, false);
    Show(m_LockedContent, false);
    Show(m_StationInfoContent, true);
    // The header belongs to the manager page only, and its label is switched through its game
    // object because Show takes objects, not texts.
    if (Engine::UI::Text* header = m_HeaderText.Get())
        header->GetGameObject()->SetActive(false);
}

void CollectibleManagerInfo::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<CollectibleManagerInfo>("CollectibleManagerInfo")
        .Field("m_HeaderText", &CollectibleManagerInfo::m_HeaderText)
        .Field("m_LockedContent", &CollectibleManagerInfo::m_LockedContent)
        .Field("m_UnlockedContent", &CollectibleManagerInfo::m_UnlockedContent)
        .Field("m_StationInfoContent", &CollectibleManagerInfo::m_StationInfoContent)
        .Field("m_ManagerPreferencePanel", &CollectibleManagerInfo::m_ManagerPreferencePanel)
        .Field("m_ManagerStat", &CollectibleManagerInfo::m_ManagerStat)
        .Field("m_ManagerStatTime", &CollectibleManagerInfo::m_ManagerStatTime)
        .Field("m_BoostMax", &CollectibleManagerInfo::m_BoostMax)
        .Field("m_BoostCurrent", &CollectibleManagerInfo::m_BoostCurrent)
        .Field("m_BoostNext", &CollectibleManagerInfo::m_BoostNext)
        .Field("m_BoostFG", &CollectibleManagerInfo::m_BoostFG)
        .Field("m_BoostNextFG", &CollectibleManagerInfo::m_BoostNextFG)
        .Field("m_LeftArrow", &CollectibleManagerInfo::m_LeftArrow)
        .Field("m_RightArrow", &CollectibleManagerInfo::m_RightArrow);
    using Registry = Engine::UI::EventMethodRegistry;
    // The arrows' handlers are registered by string, separately from the fields, so that UI events
    // can look them up by name.
    Registry::Register<CollectibleManagerInfo>("OnLeftArrowPressed", &CollectibleManagerInfo::OnLeftArrowPressed);
    Registry::Register<CollectibleManagerInfo>("OnRightArrowPressed", &CollectibleManagerInfo::OnRightArrowPressed);
}
