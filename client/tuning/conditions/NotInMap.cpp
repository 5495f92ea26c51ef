/*
 * The inverse of InMap: it keeps one map key and is met on a different map, comparing afresh at
 * each evaluation and after each map change.
 */
#include "tuning/conditions/NotInMap.h"

#include "tuning/MapsTuning.h"

#include "core/GameEvents/BootEvents.h"

#include <utility>

Conditions::NotInMap::NotInMap(ICondition* parent, const QSDK::JSONNode& value) : ConditionBase(parent)
{
    m_MapTuningID = value.GetString();
    ListenTo<GameEvents::MapChangedEvent>();
}

bool Conditions::NotInMap::Met() const
{
    return MapsTuning::CurrentMapTuningID() != m_MapTuningID;
}

std::string Conditions::NotInMap::ToString() const
{
    return std::string(TUNING_KEY) + ": " + m_MapTuningID + " " + BoolText(Met());
}
