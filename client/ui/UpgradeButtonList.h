#pragma once

// UpgradeButtonList: a list type for scene files: the station upgrade screen's upgrade buttons, pool items
// cloned from one template UpgradeButton. The item type only needs to be complete where the items are used.

#include "ui/PrefabList.h"

class UpgradeButton;

class UpgradeButtonList final : public PrefabList<UpgradeButton>
{
};
