/*
 * Keeps the engine's random source out of the header's templates.
 */
#include "core/ListExtension.h"

#include "Engine/Random.h"

std::size_t ListExtension::DrawIndex(std::size_t count)
{
    return static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(count)));
}
