#pragma once

// PercentChanceList: a list type for scene files: the odds rows of a box, pool items cloned from one
// template PercentChance. The item type only needs to be complete where the items are used.

#include "ui/PrefabList.h"

class PercentChance;

class PercentChanceList final : public PrefabList<PercentChance>
{
};
