/*
 * Holds one map key and compares it with the current map's at each evaluation; the map-change
 * listener only prompts the re-check and carries no state.
 */
#include "tuning/conditions/InMap.h"

#include "tuning/MapsTuning.h"

#include "core/GameEvents/BootEvents.h"

#include <utility>

Conditions::InMap::InMap(ICondition* parent, const QSDK::JSONNode& value) : ConditionBase(parent)
{
    m_MapTuningID = value.GetString();
    ListenTo<GameEvents::MapChangedEvent>();
}

bool Conditions::InMap::Met() const
{
    return MapsTuning::CurrentMapTuningID() == m_MapTuningID;
}

std::string Conditions::InMap::ToString() const
{
    return std::string(TUNING_KEY) + ": " + m_MapTuningID + " " + BoolText(Met());
}
