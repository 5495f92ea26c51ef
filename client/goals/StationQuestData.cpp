/*
 * Measures a quest on one station. The constructor turns the tuning condition into upgrade keys
 * and targets and writes the numbers into the description; GetQuestProgress later compares those
 * targets with the live counters, by a rule chosen from m_stat. Station events lead back to it
 * through CheckConditions until the quest is satisfied.
 */
#include "goals/StationQuestData.h"
#include "goals/GoalJSON.h"

#include "core/GameDebug.h"
#include "core/GameEvents/StationEvents.h"
#include "core/StringExtension.h"
#include "goals/GameStatsManager.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Map.h"
#include "tuning/maps/Station.h"

#include <algorithm>

namespace
{
// Falls back to the raw id when there is no current map or the map lacks the station, so a
// description still gets a name.
std::string StationTitle(const std::string& stationID)
{
    const auto& map = MapsTuning::CurrentMap();
    const MapsTuning::Station* station = map ? map->GetStation(stationID) : nullptr;
    return station != nullptr ? station->Title() : stationID;
}
} // namespace

StationQuestData::StationQuestData(std::string quest_id, const QSDK::JSONNode& condition,
                                   const QSDK::JSONNode& rewards, std::string desc_id)
    : QuestData(std::move(quest_id), condition, rewards, std::move(desc_id))
{
    // The listener is registered for m_stationID, so the base constructor must have set the id by
    // now.
    AddListeners();
    const QSDK::JSONNode upgrades = condition.Get(UPGRADE_CONDITIONS);
    const int count = m_requiredCount;
    if (upgrades.IsObject() && upgrades.HasKey(KEYS))
    {
        // The "keys" form: a list of upgrades with one shared total. The level of 1 stored for
        // each key is a filler that the upgradeCount rule does not read.
        m_UpgradeConditionsCount = GoalJSON::Whole(upgrades.Get(TOTAL_COUNT));
        const QSDK::JSONNode keys = upgrades.Get(KEYS);
        for (std::int64_t i = 0; keys.IsArray() && i < keys.GetChildCount(); ++i)
        {
            const std::string key = GoalJSON::Text(keys.Get(i));
            // A repeated key is dropped, since the upgradeCount sum would otherwise add its levels
            // twice.
            if (std::none_of(UpgradeConditions.begin(), UpgradeConditions.end(),
                             [&](const auto& entry) { return entry.first == key; }))
                UpgradeConditions.emplace_back(key, 1);
        }
        // The number of copies is passed only when more than one is required. A text for a single
        // copy therefore has the total as its first argument, a text for several has it as its
        // second.
        m_questDesc = count > 1 ? StringExtension::FormatSafe(m_questDesc, count, m_UpgradeConditionsCount)
                                : StringExtension::FormatSafe(m_questDesc, m_UpgradeConditionsCount);
    }
    else if (upgrades.IsObject())
    {
        // The other form maps each upgrade key to the level it needs. Progress uses every key,
        // while the description shows just the first one's level, or 0 if there are none.
        for (const std::string& key : upgrades.GetKeys())
            UpgradeConditions.emplace_back(key, GoalJSON::Whole(upgrades.Get(key)));
        const std::int64_t level = UpgradeConditions.empty() ? 0 : UpgradeConditions.front().second;
        m_questDesc = count > 1 ? StringExtension::FormatSafe(m_questDesc, count, level)
                                : StringExtension::FormatSafe(m_questDesc, level);
    }
    else if (condition.HasKey(TOTAL_COUNT))
    {
        m_UpgradesCount = GoalJSON::Whole(condition.Get(TOTAL_COUNT));
        m_questDesc = StringExtension::FormatSafe(m_questDesc, m_UpgradesCount, StationTitle(m_stationID));
    }
    else
    {
        m_questDesc = count < 2 ? StringExtension::FormatSafe(m_questDesc, StationTitle(m_stationID))
                                : StringExtension::FormatSafe(m_questDesc, count, StationTitle(m_stationID));
    }
}

void StationQuestData::AddListeners()
{
    m_EventHandle = EventManager::AddListener<GameEvents::UpdateStationEvent>(
        EventManager::EventDelegate<GameEvents::UpdateStationEvent>(
            [this](const GameEvents::UpdateStationEvent& e) { OnUpdateStation(e); }),
        m_stationID);
}

void StationQuestData::OnUpdateStation(const GameEvents::UpdateStationEvent& e)
{
    if (!m_conditionsSatisfied)
        CheckConditions(e.m_StationId);
}

QuestProgressInfo StationQuestData::GetQuestProgress(const std::string& check_id)
{
    QuestProgressInfo info;
    // Another station's id gives unknown progress and clears the satisfied flag; an empty id
    // passes.
    if (!check_id.empty() && check_id != m_stationID)
    {
        m_conditionsSatisfied = false;
        return info;
    }
    const int copies = GameStatsManager::GetStationCount(m_stationID);
    const std::int64_t count = m_requiredCount;
    // Copies are not capped here: owning 5 of a required 3 gives 5 of 3, which is complete.
    if (m_stat == OWNED)
    {
        info.StatCount = copies;
        info.ConditionCount = m_requiredCount;
    }
    else if (m_stat == UPGRADE_LEVEL)
    {
        std::int64_t total = 0;
        std::int64_t reached = 0;
        for (const auto& [key, level] : UpgradeConditions)
        {
            // Each key asks for its level on count copies. With 2 copies at level 5 the target is
            // 10; owned copies at 7, 3 and 4 are cut to 5, 3 and 4, and the best two give 9.
            // Without the cut, the copy at 7 would make up for the weaker one.
            total += count * level;
            m_UpgradeValues.clear();
            for (int i = 0; i < copies; ++i)
                m_UpgradeValues.push_back(static_cast<int>(std::min<std::int64_t>(
                    level, GameStatsManager::GetStationUpgradeLevel(m_stationID, i, key))));
            // Takes the highest remaining value each time, at most count times. Owning fewer
            // copies ends the loop early, while the total still includes the absent ones, so the
            // quest stays incomplete.
            for (std::int64_t n = 0; n < count && !m_UpgradeValues.empty(); ++n)
            {
                const auto best = std::max_element(m_UpgradeValues.begin(), m_UpgradeValues.end());
                reached += *best;
                m_UpgradeValues.erase(best);
            }
        }
        info.StatCount = static_cast<int>(reached);
        info.ConditionCount = static_cast<int>(total);
    }
    else if (m_stat == UPGRADE_COUNT)
    {
        // Levels are added over all listed keys and all copies, then capped at the total, so 12
        // levels towards 10 show as 10 of 10.
        std::int64_t sum = 0;
        for (const auto& [key, level] : UpgradeConditions)
            for (int i = 0; i < copies; ++i)
                sum += GameStatsManager::GetStationUpgradeLevel(m_stationID, i, key);
        info.StatCount = static_cast<int>(std::min(sum, m_UpgradeConditionsCount));
        info.ConditionCount = static_cast<int>(m_UpgradeConditionsCount);
    }
    else if (m_stat == UPGRADES_OWNED)
    {
        // Here m_requiredCount is an argument of the query, and the target is m_UpgradesCount from
        // "totalCount".
        const std::int64_t sum = GameStatsManager::GetStationUpgradesCount(m_stationID, m_requiredCount);
        info.StatCount = static_cast<int>(std::min(sum, m_UpgradesCount));
        info.ConditionCount = static_cast<int>(m_UpgradesCount);
    }
    else if (m_stat == TOTAL_UPGRADE_OWNED)
    {
        const std::int64_t sum = GameStatsManager::GetStationUpgradesTotalCount(m_stationID);
        info.StatCount = static_cast<int>(std::min<std::int64_t>(sum, m_requiredCount));
        info.ConditionCount = m_requiredCount;
    }
    else
    {
        // Both counts stay at -1, so a quest with an unknown stat is not complete by its progress.
        GameDebug::LogError("Incorrect stat type " + m_stat +
                            " found in Station quest! Must be owned, upgradeLevel, or upgradeCount");
    }
    return info;
}
