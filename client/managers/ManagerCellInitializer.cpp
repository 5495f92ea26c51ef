/*
 * Holds the arguments of one grid row until a card is there to show it, then passes them all to
 * ManagerCell::Initialize. Manager and station are kept as plain pointers, so both records must
 * outlive this object.
 */
#include "managers/ManagerCellInitializer.h"

#include <utility>

ManagerCellInitializer::ManagerCellInitializer(MapsTuning::Manager* manager,
                                               const MapsTuning::Station* station, std::int32_t stationIndex,
                                               ManagerCell::SelectCallback onSelect,
                                               std::function<void()> onBoostChange, bool boostActive,
                                               ManagerCell::ManagerListLookup managerListLookup,
                                               bool managersBoostUnlikedStations)
    : m_Manager(manager), m_Station(station), m_StationIndex(stationIndex), m_OnSelect(std::move(onSelect)),
      m_OnBoostChange(std::move(onBoostChange)), m_BoostActive(boostActive),
      m_ManagerListLookup(std::move(managerListLookup)),
      m_ManagersBoostUnlikedStations(managersBoostUnlikedStations)
{
}

void ManagerCellInitializer::Initialize(ManagerCell& cell)
{
    // The callbacks are passed as copies, not moved, so the same row can fill another card when
    // the pool shows it again.
    cell.Initialize(m_Manager, m_Station, m_StationIndex, m_OnSelect, m_OnBoostChange, m_BoostActive,
                    m_ManagerListLookup, m_ManagersBoostUnlikedStations);
}
