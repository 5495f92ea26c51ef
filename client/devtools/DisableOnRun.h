#pragma once

// DisableOnRun: a test component that deactivates its own object when the scene starts (an object
// shown only while a scene is edited).

#include "Engine/Behaviour.h"

class DisableOnRun final : public Engine::Behaviour
{
public:
    static void RegisterType();

protected:
    void Start() override;
};
