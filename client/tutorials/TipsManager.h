#pragma once

// TipsManager: gameplay tips. Here: the boot flow's asset step; tips arrive with the tutorials
// subsystem.

#include "Engine/Coroutine.h"

class TipsManager
{
public:
    TipsManager() = delete;

    static Engine::Coroutine LoadAssets();
    // Whether the options show the tips switch: once the boot flow has completed, while tuning
    // "tips" switches tips on ("Enabled", on when absent from a "tips" root).
    static bool ShowToggle();
};
