#pragma once

// ManagerCellPooledGrid: a list type for scene files: manager cells (cells from ManagerCellInitializer), pool
// items cloned from one template ManagerCell. The item type only needs to be complete where the items are
// used.
//
// Rows are added with Add and Insert (an ItemInitializer<ManagerCell> each); the scene binds the scroll
// view's value-changed event to OnScroll.

#include "ui/PooledGrid.h"

class ManagerCell;

class ManagerCellPooledGrid final : public PooledGrid<ManagerCell>
{
};
