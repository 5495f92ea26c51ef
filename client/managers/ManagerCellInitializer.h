/*
 * Carries one card's data from the grid's Add or Insert, which create it, to Initialize, which
 * receives the cell that is to show it.
 */
#pragma once

// ManagerCellInitializer: the description of one card of the manager grid, kept for every logical cell
// and handed to whichever pooled card shows it.

#include "core/ItemInitializer.h"
#include "managers/ManagerCell.h"

#include <cstdint>
#include <functional>

class ManagerCellInitializer final : public ItemInitializer<ManagerCell>
{
public:
    ManagerCellInitializer(MapsTuning::Manager* manager, const MapsTuning::Station* station,
                           std::int32_t stationIndex, ManagerCell::SelectCallback onSelect,
                           std::function<void()> onBoostChange, bool boostActive,
                           ManagerCell::ManagerListLookup managerListLookup,
                           bool managersBoostUnlikedStations);

    void Initialize(ManagerCell& cell) override;

    MapsTuning::Manager* Manager() const { return m_Manager; }
    // The manager may be replaced or set to null after construction. The grid's order is not
    // updated by this; a new Sort is needed, which moves a card without a manager to the end.
    void Manager(MapsTuning::Manager* manager) { m_Manager = manager; }
    const MapsTuning::Station* Station() const { return m_Station; }
    std::int32_t StationIndex() const { return m_StationIndex; }
    bool BoostActive() const { return m_BoostActive; }
    bool ManagersBoostUnlikedStations() const { return m_ManagersBoostUnlikedStations; }

private:
    // Plain pointers that are not owned: the manager and station records must outlive the
    // description.
    MapsTuning::Manager* m_Manager;
    const MapsTuning::Station* m_Station;
    std::int32_t m_StationIndex;
    ManagerCell::SelectCallback m_OnSelect;
    std::function<void()> m_OnBoostChange;
    bool m_BoostActive;
    ManagerCell::ManagerListLookup m_ManagerListLookup;
    // A copy of the grid's switch taken when the card is added, so a later change in the grid does
    // not reach existing cards.
    bool m_ManagersBoostUnlikedStations;
};
