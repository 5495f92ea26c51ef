#pragma once

// GamePOVPreview: marks a scene's camera preview of the game's point of view; it has no behaviour.

#include "Engine/Behaviour.h"

class GamePOVPreview final : public Engine::Behaviour
{
public:
    static void RegisterType();
};
