#pragma once

// UIGuideLines: a marker component of authored screens (layout guides); it has no fields and does
// nothing at run time.

#include "Engine/Behaviour.h"

class UIGuideLines final : public Engine::Behaviour
{
public:
    // Registers the component type "UIGuideLines".
    static void RegisterType();
};
