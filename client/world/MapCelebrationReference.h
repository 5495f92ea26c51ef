#pragma once

// MapCelebrationReference: the asset shared by the map scene and the screens through which the loaded
// map's MapCelebration is reached (null while no map scene has one). The first registration wins; a
// withdrawal clears it only when it is the one held.

#include "core/ReferenceHolderObject.h"

class MapCelebration;

class MapCelebrationReference final : public ReferenceHolderObject<MapCelebration>
{
public:
    // Registers the asset type "MapCelebrationReference".
    static void RegisterType();
};
