/*
 * Constructing the purchase record has a side effect: a second record without the piggy data goes
 * out before the first one's fields are set.
 */
#include "core/GameEvents/StationEvents.h"

namespace GameEvents
{
UpdateStationEvent::UpdateStationEvent(std::string stationId, int stationIndex, std::string upgrade,
                                       std::shared_ptr<const Cost> cost, QSDK::JSONNode piggyData,
                                       bool usedConversion)
{
    // Must come before the moves below, which would leave it a null cost.
    EventManager::Raise(GameStatsUpdateStationEvent(stationId, stationIndex, upgrade, cost, usedConversion));
    m_StationId = std::move(stationId);
    m_StationIndex = stationIndex;
    m_Upgrade = std::move(upgrade);
    m_Cost = std::move(cost);
    m_usedConversion = usedConversion;
    m_PiggyData = std::move(piggyData);
}
} // namespace GameEvents
