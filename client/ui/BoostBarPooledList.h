#pragma once

// BoostBarPooledList: a list type for scene files: boost bars (rows from BoostBarInitializer), pool items
// cloned from one template BoostBar. The item type only needs to be complete where the items are used.
//
// Rows are added with Add and Insert (an ItemInitializer<BoostBar> each); the scene binds the scroll
// view's value-changed event to OnScroll.

#include "ui/PooledList.h"

class BoostBar;

class BoostBarPooledList final : public PooledList<BoostBar>
{
};
