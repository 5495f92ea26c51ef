#pragma once

// MapEditorBuildMenuItemList: a list type for scene files: the custom map editor's build menu items, pool
// items cloned from one template MapEditorBuildMenuItem. The item type only needs to be complete where the
// items are used.

#include "ui/PrefabList.h"

class MapEditorBuildMenuItem;

class MapEditorBuildMenuItemList final : public PrefabList<MapEditorBuildMenuItem>
{
};
