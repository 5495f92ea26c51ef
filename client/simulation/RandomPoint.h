#pragma once

// RandomPoint: random points of the park's draws, from the engine's shared random source (so a
// seeded test repeats them).
//
//   Engine::Vector2 r = RandomPoint::InsideUnitCircle();   // uniform over the unit disc

#include "Engine/Vector2.h"

class RandomPoint
{
public:
    RandomPoint() = delete;

    // A point uniformly distributed over the disc of radius 1 around the origin: x from one draw,
    // the second coordinate from a second draw, drawn again while outside the disc.
    static Engine::Vector2 InsideUnitCircle();
};
