#pragma once
// Random: the engine's seedable random source (xorshift128). One shared state for the whole
// runtime, reset by each new Runtime; tests seed it with InitState for repeatable rolls.
//
//   Engine::Random::InitState(42);
//   float f = Engine::Random::Value();        // [0, 1]
//   int i = Engine::Random::Range(0, 10);     // [0, 10), max exclusive for ints
//   float g = Engine::Random::Range(1.f, 2.f); // [1, 2], both inclusive for floats

#include <array>
#include <cstdint>

namespace Engine
{
class Random
{
public:
    struct State
    {
        std::array<std::uint32_t, 4> s{};
    };

    static void InitState(std::int32_t seed);
    static State GetState();
    static void SetState(const State& state);

    static float Value();
    static float Range(float minInclusive, float maxInclusive);
    // A value in [min, max); min when max <= min.
    static int Range(int minInclusive, int maxExclusive);
    static std::uint32_t NextUInt();
};
} // namespace Engine
