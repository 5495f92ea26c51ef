#pragma once

// ManagerBarPooledList: a list type for scene files: manager bars (rows from ManagerBarInitializer), pool
// items cloned from one template ManagerBar. The item type only needs to be complete where the items are
// used.
//
// Rows are added with Add and Insert (an ItemInitializer<ManagerBar> each); the scene binds the scroll
// view's value-changed event to OnScroll.

#include "ui/PooledList.h"

class ManagerBar;

class ManagerBarPooledList final : public PooledList<ManagerBar>
{
};
