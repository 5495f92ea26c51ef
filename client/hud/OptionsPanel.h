#pragma once

// OptionsPanel: a marker on the options screen's panel objects, with no behaviour.

#include "Engine/Behaviour.h"

class OptionsPanel final : public Engine::Behaviour
{
public:
    // Registers the component type "OptionsPanel".
    static void RegisterType();
};
