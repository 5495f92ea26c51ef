#pragma once

// Divider: a marker component for the divider items of a DividerList; it has no behaviour.

#include "Engine/Behaviour.h"

class Divider final : public Engine::Behaviour
{
public:
    // Registers the component type "Divider".
    static void RegisterType();
};
