#pragma once

// TipsManager: gameplay tips. Here: the boot flow's asset step; tips arrive with the tutorials
// subsystem.

#include "Engine/Coroutine.h"

class TipsManager
{
public:
    TipsManager() = delete;

    static Engine::Coroutine LoadAssets();
};
