#pragma once

// BoostBarPooledList: a list type for scene files: boost bars (rows from BoostBarInitializer), pool items
// cloned from one template BoostBar. The item type only needs to be complete where the items are used.
//
// Rows are added with Add and Insert (an ItemInitializer<BoostBar> each); the scene binds the scroll
// view's value-changed event to OnScroll.
//
//   list->Add("earnings_2x", true, -1.0f);     // a row that sells the boost, no chance shown

#include "ui/PooledList.h"

#include <string>

class BoostBar;
class BoostBarInitializer;

class BoostBarPooledList final : public PooledList<BoostBar>
{
public:
    using PooledList<BoostBar>::Add;
    // Appends a row of the boost id (a chance of -1 or less shows buttons).
    void Add(const std::string& boost_id, bool can_purchase, float probability);
    void Add(const BoostBarInitializer& boostBarInitializer);
};
