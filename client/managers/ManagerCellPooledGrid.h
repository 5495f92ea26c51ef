#pragma once

// ManagerCellPooledGrid: the manager grid, a pooled grid of ManagerCell cards cloned from one template
// card, one ManagerCellInitializer per card. The host fills it with Add, then Sort, then ResetList
// and Reposition; the scene binds the scroll view's value-changed event to OnScroll. Every card it
// describes carries the tuning switch "game"."ManagersBoostUnlikedStations", read when the grid is
// created.

#include "ui/PooledGrid.h"

#include "tuning/MapsTuning.h"

#include <cstdint>
#include <functional>
#include <memory>

class ManagerCell;
class ManagerCellInitializer;

class ManagerCellPooledGrid final : public PooledGrid<ManagerCell>
{
public:
    using PooledGrid<ManagerCell>::Add;
    void Add(MapsTuning::Manager* manager, const MapsTuning::Station* station, std::int32_t stationIndex,
             std::function<void(MapsTuning::Manager*)> onSelect, std::function<void()> onBoostChange,
             bool boostActive, std::function<std::vector<MapsTuning::Manager*>()> managerListLookup);
    // The card description at the index (clamped into the list), or null for a description of another type.
    ManagerCellInitializer* Insert(int index, MapsTuning::Manager* manager,
                                   const MapsTuning::Station* station, std::int32_t stationIndex,
                                   std::function<void(MapsTuning::Manager*)> onSelect,
                                   std::function<void()> onBoostChange, bool boostActive,
                                   std::function<std::vector<MapsTuning::Manager*>()> managerListLookup);
    // The managers' comparison order of the two cards; negative when x comes first.
    static int Compare(const ManagerCellInitializer& x, const ManagerCellInitializer& y);
    // Sets the managers' class-wide sort direction and station (they stay set), then sorts the cards.
    void Sort(bool forward, const MapsTuning::Station* station);
    ManagerCellInitializer* CardAt(int index) const;
    bool ManagersBoostUnlikedStations() const { return m_ManagersBoostUnlikedStations; }

    void Awake() override;

private:
    bool m_ManagersBoostUnlikedStations = false;
};
