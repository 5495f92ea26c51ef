#pragma once

// StationBarList: a list type for scene files: the build office's station bars, pool items cloned from one
// template StationBar. The item type only needs to be complete where the items are used.

#include "ui/PrefabList.h"

class StationBar;

class StationBarList final : public PrefabList<StationBar>
{
};
