#pragma once

// DropCardDayList: a list type for scene files: the days of a drop-card calendar, pool items cloned from one
// template DropCardDay. The item type only needs to be complete where the items are used.

#include "ui/PrefabList.h"

class DropCardDay;

class DropCardDayList final : public PrefabList<DropCardDay>
{
};
