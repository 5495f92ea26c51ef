#pragma once

// MapEditorBuildMenuHudButton: the HUD side button that opens the custom map's build menu. At each map
// change the side buttons tell it; it is shown exactly while the current map is the editor map.

#include "Engine/Behaviour.h"

class MapEditorBuildMenuHudButton final : public Engine::Behaviour
{
public:
    void OnMapChanged();

    // Registers the component type "MapEditorBuildMenuHudButton".
    static void RegisterType();
};
