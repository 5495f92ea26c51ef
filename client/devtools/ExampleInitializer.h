#pragma once

// ExampleInitializer: an example of starting the local notifications library once the boot flow has
// completed: no localizer, the example listeners.

#include "Engine/Behaviour.h"

class ExampleInitializer final : public Engine::Behaviour
{
public:
    void OnBootFlowComplete();

    static void RegisterType();
};
