#pragma once

// OscillatingRotation: swings an object's local rotation between two Euler rotations: at timer t the
// rotation is lerp(min, max, (cos(t x rate / pi) + 1) / 2), so it stands at m_MaxRotation at t = 0 and
// a swing there and back takes 2 pi^2 / rate seconds of game time (about 19.74 s at rate 1). With
// m_RandomStart the timer starts at a random point of [0, 2 x rate] when the component is created.

#include "Engine/Behaviour.h"
#include "Engine/Vector3.h"

class OscillatingRotation final : public Engine::Behaviour
{
public:
    // Registers the component type "OscillatingRotation".
    static void RegisterType();

    Engine::Vector3 m_MinRotation;
    Engine::Vector3 m_MaxRotation;
    float m_Rate = 1.0F;
    bool m_RandomStart = false;
    // Seconds of game time.
    float m_Timer = 0.0F;

protected:
    void Awake() override;
    void Update() override;
};
