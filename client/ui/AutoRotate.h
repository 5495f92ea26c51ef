#pragma once

// AutoRotate: turns an object about its own axes at m_RotationRate degrees per second (per axis), in
// game time, or in real time with m_UnscaledTime.

#include "Engine/Behaviour.h"
#include "Engine/Vector3.h"

class AutoRotate final : public Engine::Behaviour
{
public:
    // Registers the component type "AutoRotate".
    static void RegisterType();

    Engine::Vector3 m_RotationRate;
    bool m_UnscaledTime = false;

protected:
    void Update() override;
};
