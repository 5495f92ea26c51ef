#pragma once

// StatWidgetList: a list type for scene files: the stats screen's stat widgets, pool items cloned from one
// template StatWidget. The item type only needs to be complete where the items are used.

#include "ui/PrefabList.h"

class StatWidget;

class StatWidgetList final : public PrefabList<StatWidget>
{
};
