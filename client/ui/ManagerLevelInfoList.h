#pragma once

// ManagerLevelInfoList: a list type for scene files: a manager's level rows, pool items cloned from one
// template ManagerLevelInfo. The item type only needs to be complete where the items are used.

#include "ui/PrefabList.h"

class ManagerLevelInfo;

class ManagerLevelInfoList final : public PrefabList<ManagerLevelInfo>
{
};
