#pragma once

// MapEditorManagerReference: the asset ("World/MapEditorManagerReference") through which the build
// screen reaches the custom map's editor; Reference() is null while no editor is enabled.

#include "world/MapEditorManager.h"

#include "core/ReferenceHolderObject.h"

class MapEditorManagerReference final : public ReferenceHolderObject<MapEditorManager>
{
};
