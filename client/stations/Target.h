#pragma once

// Target: the round target of a target-range lane. Hits land uniformly inside the target's disc: the
// circle of m_Radius around the target's centre, lying across the target's up direction (one of its
// own axes, as m_localUpDirection says), so that a target turned in the scene is hit on its face.

#include "Engine/Behaviour.h"
#include "Engine/Vector3.h"

class Target : public Engine::Behaviour
{
public:
    enum class EDirection : int
    {
        Up = 0,
        Right = 1,
        Forward = 2,
    };

    // A uniform point of the disc, in world space.
    Engine::Vector3 GetRandomHitPosition() const;
    // The disc's normal: the target's own up, right or forward axis.
    Engine::Vector3 GetLocalUp() const;
    // A unit vector from the centre to the disc's edge: the target's forward for a Right normal, its
    // left otherwise.
    Engine::Vector3 GetToCircleEdgeVector() const;

    // Registers the component type "Target" and its fields for scene and prefab files.
    static void RegisterType();

    // Scene-set.
    float m_Radius = 1.0f;
    EDirection m_localUpDirection = EDirection::Right;
};
