/*
 * Compares how many instances of a station are owned with a wanted count, asking the maps tuning
 * at each evaluation.
 */
#include "tuning/conditions/StationPurchased.h"

#include "tuning/MapsTuning.h"

#include "core/GameEvents/StationEvents.h"

#include <utility>

Conditions::StationPurchased::StationPurchased(ICondition* parent, std::string stationID, int count)
    : ConditionBase(parent), m_StationString(std::move(stationID)), m_StationsNeeded(count)
{
    ListenTo<GameEvents::UpdateStationEvent>();
}

bool Conditions::StationPurchased::Met() const
{
    // This is no minimum: with 2 wanted, owning 3 fails, so buying one more can turn a met
    // condition unmet.
    return MapsTuning::StationOwned(m_StationString) == m_StationsNeeded;
}

std::string Conditions::StationPurchased::ToString() const
{
    return std::string(TUNING_KEY) + ": " + m_StationString + " has " + std::to_string(m_StationsNeeded) +
           "/" + std::to_string(MapsTuning::StationOwned(m_StationString)) + " " + BoolText(Met());
}
