/*
 * Tracks one quest whose goal is a number of managers placed at stations. Until the quest is met,
 * a manager-change event leads to QuestData::CheckConditions, which calls back into
 * GetQuestProgress here; that picks a counting mode from m_stat and counts over the current map's
 * assigned managers. The base constructor must have read the condition before the listener and the
 * description are set up.
 */
#include "goals/ManagerQuestData.h"

#include "core/GameDebug.h"
#include "core/GameEvents/ManagerEvents.h"
#include "core/StringExtension.h"
#include "goals/GameStatsManager.h"
#include "simulation/SimManager.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/Map.h"
#include "tuning/maps/Station.h"

#include <algorithm>
#include <cctype>

ManagerQuestData::ManagerQuestData(std::string quest_id, const QSDK::JSONNode& condition,
                                   const QSDK::JSONNode& rewards, std::string desc_id)
    : QuestData(std::move(quest_id), condition, rewards, std::move(desc_id))
{
    AddListeners();
    // The number goes into the text only from 2 up; an absent count (-1), 0 or 1 leaves the
    // localized description as it is.
    if (m_requiredCount >= 2)
        m_questDesc = StringExtension::FormatSafe(m_questDesc, m_requiredCount);
}

void ManagerQuestData::AddListeners()
{
    m_EventHandle = EventManager::AddListener<GameEvents::ManagersDataChanged>(
        EventManager::EventDelegate<GameEvents::ManagersDataChanged>(
            [this](const GameEvents::ManagersDataChanged&)
            {
                if (!m_conditionsSatisfied)
                    CheckConditions("");
            }));
}

int ManagerQuestData::GetNumManagersAssigned(const std::string& stationID, bool loving)
{
    const auto& map = MapsTuning::CurrentMap();
    if (!map)
        return 0;
    int count = 0;
    for (const std::string& managerID : map->AssignedManagerIDs())
    {
        const auto* manager = map->Managers().Find(managerID);
        if (manager == nullptr || !*manager)
            continue;
        int index = -1;
        const std::string station = (*manager)->GetStation(index);
        // An empty stationID matches every station, but a manager without a station is left out
        // either way.
        if (station.empty() || (!stationID.empty() && station != stationID))
            continue;
        if (loving)
        {
            const MapsTuning::Station* record = map->GetStation(station);
            if (record == nullptr || (*manager)->LikesStation(*record) <= 0)
                continue;
        }
        ++count;
    }
    return count;
}

QuestProgressInfo ManagerQuestData::GetQuestProgress(const std::string&)
{
    QuestProgressInfo info;
    if (SimManager::Instance() == nullptr)
        return info;
    // all_of is true for an empty range, so an empty id and one of only spaces both turn into "any
    // station". The unsigned char parameter keeps negative char values out of isspace, where they
    // are undefined.
    const bool blank = std::all_of(m_stationID.begin(), m_stationID.end(),
                                   [](unsigned char c) { return std::isspace(c) != 0; });
    const std::string station = blank ? std::string() : m_stationID;
    if (m_stat == MANAGER_ASSIGNED || m_stat == LOVING_MANAGER_ASSIGNED)
    {
        info.StatCount = GetNumManagersAssigned(station, m_stat == LOVING_MANAGER_ASSIGNED);
        info.ConditionCount = m_requiredCount;
    }
    else if (m_stat == ALL_STATIONS_ASSIGNED)
    {
        info.StatCount = GetNumManagersAssigned("", false);
        // The target is the station total here; m_requiredCount plays no part.
        info.ConditionCount = GameStatsManager::GetAllStationsCount();
    }
    else
    {
        GameDebug::LogError("Incorrect stat type " + m_stat +
                            " found in Manager quest! Must be managerAssigned, lovingManagerAssigned, or "
                            "allStationsAssigned.");
    }
    return info;
}
