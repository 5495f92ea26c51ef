#pragma once

// ManagerPreferenceList: a list type for scene files: a manager's station preferences, pool items cloned from
// one template ManagerPreference. The item type only needs to be complete where the items are used.

#include "ui/PrefabList.h"

class ManagerPreference;

class ManagerPreferenceList final : public PrefabList<ManagerPreference>
{
};
