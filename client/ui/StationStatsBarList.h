#pragma once

// StationStatsBarList: a list type for scene files: the stats bars of a station, pool items cloned from one
// template StationStatsBar. The item type only needs to be complete where the items are used.

#include "ui/PrefabList.h"

class StationStatsBar;

class StationStatsBarList final : public PrefabList<StationStatsBar>
{
};
