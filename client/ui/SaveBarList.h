#pragma once

// SaveBarList: a list type for scene files: the saved teams of the team recovery screen, pool items cloned
// from one template SaveBar. The item type only needs to be complete where the items are used.

#include "ui/PrefabList.h"

class SaveBar;

class SaveBarList final : public PrefabList<SaveBar>
{
};
