#pragma once
// The Recast build of one navigation mesh from plain triangles: safe to run on a worker thread, as
// it touches no engine object. Engine-internal.

#include "Engine/Bounds.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine::Navigation
{
struct BuildSettings
{
    Bounds Region;
    float AgentRadius = 0.5f;
    float AgentHeight = 2.0f;
    float AgentClimb = 0.4f;
    float AgentSlope = 45.0f;
    float CellSize = 0.5f / 3.0f;
};

// Triangles in world space, each with its area number (0 to 15) or kBlocking.
struct BuildInput
{
    static constexpr std::uint8_t kBlocking = 0xff;
    BuildSettings Settings;
    std::vector<float> Vertices;
    std::vector<int> Triangles;
    std::vector<std::uint8_t> Areas;
};

struct BuildOutput
{
    // The Detour mesh data (owned; freed with dtFree unless handed on), or empty.
    unsigned char* Data = nullptr;
    int Size = 0;
    int Polygons = 0;
    float CellHeight = 0.0f;
    // Why the build gave no mesh: empty when it has one.
    std::string Problem;

    BuildOutput() = default;
    BuildOutput(BuildOutput&& other) noexcept;
    BuildOutput& operator=(BuildOutput&& other) noexcept;
    BuildOutput(const BuildOutput&) = delete;
    BuildOutput& operator=(const BuildOutput&) = delete;
    ~BuildOutput();
    // Gives up ownership of the data.
    unsigned char* Release();
};

BuildOutput BuildNavMeshData(const BuildInput& input);

// Names the build of an input: the settings, every vertex, triangle and area, and the version of the
// build itself (kBuildVersion, raised whenever BuildNavMeshData would make other data from the same
// input), so that data kept from an earlier build is used only for the input it was made from.
inline constexpr std::uint32_t kBuildVersion = 1;
std::uint64_t BuildFingerprint(const BuildInput& input);
} // namespace Engine::Navigation
