#pragma once

// RockingChair: rocks an object about its own axes around the pose it had at the start: the
// accumulated turn follows m_RockingSize x sin(2 pi t / m_Speed), m_Speed being the period in seconds
// (game time, or real time with m_UnscaledTime). Each frame turns it by the difference of that sine
// between the previous and the current phase.
//
// A period of 0 or less (or not a number) rocks nothing; it is reported once with a warning.

#include "Engine/Behaviour.h"
#include "Engine/Vector3.h"

class RockingChair final : public Engine::Behaviour
{
public:
    // Registers the component type "RockingChair".
    static void RegisterType();

    // Amplitude in degrees per own axis.
    Engine::Vector3 m_RockingSize;
    // Period in seconds; must be authored above 0.
    float m_Speed = 0.0F;
    bool m_UnscaledTime = false;
    // Phase in seconds, within [0, m_Speed].
    float timer = 0.0F;

protected:
    void Update() override;

private:
    bool m_Warned = false;
};
