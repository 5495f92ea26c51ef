/*
 * Collects the maps leading up to a target once, then checks the player document for each of them
 * at evaluation.
 */
#include "tuning/conditions/UnlockedMap.h"

#include "tuning/MapsTuning.h"
#include "tuning/detail/Documents.h"

#include <utility>

Conditions::UnlockedMap::UnlockedMap(ICondition* parent, std::string mapTuningID)
    : ConditionBase(parent), m_MapTuningID(std::move(mapTuningID))
{
    QSDK::JSONNode maps = TuningDetail::Tuning("game").Get("maps");
    for (std::int64_t i = 0, count = maps.GetChildCount(); i < count; ++i)
    {
        m_mapsToCheck.push_back(maps.Get(i).GetString());
        // The break comes after the push, so the target is included: for "A", "B", "C" and target
        // "B", the list is "A", "B".
        if (m_mapsToCheck.back() == m_MapTuningID)
            break;
    }
}

bool Conditions::UnlockedMap::Met() const
{
    // Being on the map settles it without looking at the earlier maps.
    if (MapsTuning::CurrentMapTuningID() == m_MapTuningID)
        return true;
    QSDK::JSONNode team = TuningDetail::TeamDoc();
    for (const std::string& mapID : m_mapsToCheck)
    {
        if (!team.HasKey(mapID))
            return false;
        QSDK::JSONNode map = team.Get(mapID);
        // A missing or true "FirstLoad" counts as not yet loaded.
        if (!map.HasKey("FirstLoad") || map.Get("FirstLoad").GetBool())
            return false;
    }
    return true;
}

std::string Conditions::UnlockedMap::ToString() const
{
    return std::string(TUNING_KEY) + ": " + m_MapTuningID + " " + BoolText(Met());
}
