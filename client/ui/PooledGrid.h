#pragma once

// PooledGrid<T>: a virtualised grid of items of component type T, one ItemInitializer<T> per cell in
// reading order (see PooledGridBase for the layout and PrefabList for the typed cells).
//
//   class ManagerCellPooledGrid final : public PooledGrid<ManagerCell> {};
//   grid->Clear();
//   for (const Manager& m : managers) grid->Add(std::make_unique<ManagerCellInitializer>(m));
//   grid->ResetList();
//   grid->Reposition(true);

#include "ui/PooledGridBase.h"
#include "ui/PrefabList.h"

template <class T> class PooledGrid : public PrefabList<T, PooledGridBase>
{
protected:
    PooledGrid() = default;
};
