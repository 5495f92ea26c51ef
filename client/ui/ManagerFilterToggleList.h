#pragma once

// ManagerFilterToggleList: a list type for scene files: the manager filter's toggles, pool items cloned from
// one template ManagerFilterToggle. The item type only needs to be complete where the items are used.

#include "ui/PrefabList.h"

class ManagerFilterToggle;

class ManagerFilterToggleList final : public PrefabList<ManagerFilterToggle>
{
};
