/*
 * Draws points in the surrounding square and rejects those outside the disc, which keeps the
 * density even.
 */
#include "simulation/RandomPoint.h"

#include "Engine/Random.h"

Engine::Vector2 RandomPoint::InsideUnitCircle()
{
    for (;;)
    {
        // The draws cover the square from -1 to 1, of which the disc fills about 79 percent (pi /
        // 4), so a point takes about 1.27 rounds on average. The number of draws per call varies,
        // which shifts later results of the shared random source.
        const float x = Engine::Random::Range(-1.0f, 1.0f);
        const float y = Engine::Random::Range(-1.0f, 1.0f);
        if (x * x + y * y <= 1.0f)
            return {x, y};
    }
}
