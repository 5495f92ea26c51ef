#pragma once

// ManagerBarList: a list type for scene files: manager bars, pool items cloned from one
// template ManagerBar. The item type only needs to be complete where the items are used.

#include "ui/PrefabList.h"

class ManagerBar;

class ManagerBarList final : public PrefabList<ManagerBar>
{
};
