#pragma once

// StationLinkList: a list type for scene files: links to stations (station manager rows, manager
// preferences), pool items cloned from one template StationLink. The item type only needs to be complete
// where the items are used.

#include "ui/PrefabList.h"

class StationLink;

class StationLinkList final : public PrefabList<StationLink>
{
};
