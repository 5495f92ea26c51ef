#pragma once

// StationRandom: uniform draws among the free places a station type hands out (seats, spots, posts).
// Every draw goes through the engine's seeded random source, so a test's fixed seed fixes the choice.

#include "Engine/Random.h"

#include <cstddef>
#include <vector>

namespace StationRandom
{
// A uniformly random element; null for an empty list.
template <class T> T* Pick(const std::vector<T*>& list)
{
    if (list.empty())
        return nullptr;
    return list[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(list.size())))];
}
} // namespace StationRandom
