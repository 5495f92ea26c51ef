#pragma once

// PooledList<T>: a virtualised vertical list of items of component type T, one ItemInitializer<T>
// per logical row (see PooledListBase for the layout and PrefabList for the typed rows).
//
//   class LeaderboardEntryPooledList final : public PooledList<LeaderboardEntry> {};
//   list->Clear();
//   for (const Entry& e : entries) list->Add(std::make_unique<LeaderboardEntryInitializer>(e));
//   list->ResetList();

#include "ui/PooledListBase.h"
#include "ui/PrefabList.h"

template <class T> class PooledList : public PrefabList<T, PooledListBase>
{
protected:
    PooledList() = default;
};
