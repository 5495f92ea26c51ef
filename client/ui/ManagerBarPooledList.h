#pragma once

// ManagerBarPooledList: a list type for scene files: manager bars (rows from ManagerBarInitializer), pool
// items cloned from one template ManagerBar. The item type only needs to be complete where the items are
// used.
//
// Rows are added with Add and Insert (an ItemInitializer<ManagerBar> each); the scene binds the scroll
// view's value-changed event to OnScroll.
//
//   list->Add(manager, contextStation, onSelect, onBoostChange);        // appended
//   list->Insert(0, manager, contextStation, onSelect, onBoostChange);  // at the top, and returned

#include "tuning/MapsTuning.h"
#include "ui/PooledList.h"

#include <functional>

class ManagerBar;
class ManagerBarInitializer;

class ManagerBarPooledList final : public PooledList<ManagerBar>
{
public:
    using PooledList<ManagerBar>::Add;
    using PooledList<ManagerBar>::Insert;
    using SelectCallback = std::function<void(MapsTuning::Manager*)>;

    void Add(MapsTuning::Manager* manager, const MapsTuning::Station* station, SelectCallback onSelect,
             std::function<void()> onBoostChange);
    void Add(const ManagerBarInitializer& initializer);
    // Inserts a row before the index (clamped into the list); the row stays owned by the list.
    ManagerBarInitializer* Insert(int index, MapsTuning::Manager* manager, const MapsTuning::Station* station,
                                  SelectCallback onSelect, std::function<void()> onBoostChange);
    // The row at the index as a manager row, or null.
    ManagerBarInitializer* BarInitializer(int index) const;
};
