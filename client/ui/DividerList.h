#pragma once

// DividerList: a list type for scene files: the divider items of a screen, pool items cloned from one
// template Divider. The item type only needs to be complete where the items are used.

#include "ui/Divider.h"
#include "ui/PrefabList.h"

class DividerList final : public PrefabList<Divider>
{
};
