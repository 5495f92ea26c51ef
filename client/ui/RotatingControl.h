#pragma once

// RotatingControl: spins an object about its local z axis at m_Rotation degrees per second of game
// time; the local rotation is the accumulated angle (kept within one turn) about z alone (other axes
// are reset).

#include "Engine/Behaviour.h"

class RotatingControl final : public Engine::Behaviour
{
public:
    float GetCurrentRotation() const { return m_CurRotation; }

    // Registers the component type "RotatingControl".
    static void RegisterType();

    // Degrees per second.
    float m_Rotation = 0.0F;

protected:
    void Update() override;

private:
    float m_CurRotation = 0.0F;
};
