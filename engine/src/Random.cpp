/*
 * Keeps one generator state for the whole program and advances it by xorshift steps on four 32-bit
 * words. Floats and integers are all drawn through NextUInt, so they share one sequence, and
 * putting back a saved state replays it.
 */
#include "Engine/Random.h"

namespace Engine
{
namespace
{
Random::State s_State = []
{
    Random::State state;
    state.s = {1u, 1812433254u, 3713160357u, 3109174145u};
    return state;
}();
} // namespace

void Random::InitState(std::int32_t seed)
{
    std::uint32_t v = static_cast<std::uint32_t>(seed);
    for (std::uint32_t& word : s_State.s)
    {
        word = v;
        v = v * 1812433253u + 1u;
    }
    // All zeros is a fixed point of the shifts and xors in NextUInt, which would then return 0 for
    // ever.
    if (s_State.s[0] == 0 && s_State.s[1] == 0 && s_State.s[2] == 0 && s_State.s[3] == 0)
    {
        s_State.s[0] = 1;
    }
}

Random::State Random::GetState()
{
    return s_State;
}

void Random::SetState(const State& state)
{
    s_State = state;
}

std::uint32_t Random::NextUInt()
{
    std::uint32_t t = s_State.s[0];
    const std::uint32_t s = s_State.s[3];
    s_State.s[0] = s_State.s[1];
    s_State.s[1] = s_State.s[2];
    s_State.s[2] = s;
    t ^= t << 11;
    t ^= t >> 8;
    s_State.s[3] = t ^ s ^ (s >> 19);
    return s_State.s[3];
}

float Random::Value()
{
    // The low 23 bits over 8388607 reach both 0 and 1, which makes the float Range inclusive at
    // both ends.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

float Random::Range(float minInclusive, float maxInclusive)
{
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

int Random::Range(int minInclusive, int maxExclusive)
{
    // An empty range draws nothing, so the sequence does not move.
    if (maxExclusive <= minInclusive)
    {
        return minInclusive;
    }
    // Widened to 64 bits because the span of two ints can exceed an int. Range(-2, 3) has span 5,
    // so a draw of 7 gives -2 + 2 = 0.
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(NextUInt() % span));
}
} // namespace Engine
