#pragma once
// NavMeshBakedData: a surface's navigation mesh as the package keeps it, made when the package is
// built so that a map's load does not build it again. A file holds the Detour tile data of one build
// and the fingerprint of the build input it was made from (BuildFingerprint); a load uses it only for
// that input. The file comes from outside the program: its reader checks every size, count and
// index in it before Detour sees the data, and answers why it refuses one. Engine-internal.
//
// The file, in the machine's byte order (the package is made on the machine that runs it):
//   "MQNAVMSH"               8 bytes
//   format version           u32 (kFormatVersion)
//   build version            u32 (kBuildVersion of the build that made the data)
//   fingerprint              u64
//   polygons                 i32
//   cell height              f32
//   data size                u32
//   Detour tile data         data size bytes, to the end of the file

#include "NavMeshBuild.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine::Navigation
{
class NavMeshSurface;

class NavMeshBakedData
{
public:
    static constexpr std::uint32_t kFormatVersion = 1;
    // Tile data past this is refused (the bundled maps' meshes are a few hundred kilobytes).
    static constexpr std::uint32_t kMaxDataBytes = 64u * 1024 * 1024;

    enum class ReadStatus
    {
        Loaded,
        // A sound file made from another build input, or by another version of the build.
        Stale,
        // Not a baked mesh, or one cut short or damaged.
        Unreadable,
    };

    struct ReadResult
    {
        ReadStatus Status = ReadStatus::Unreadable;
        // Why the file was not used (empty when it was).
        std::string Problem;
        // The mesh (owned by the output) when loaded.
        BuildOutput Output;
    };

    // The bytes of a file for a build: its fingerprint and its output (which must hold data).
    static std::string Write(std::uint64_t fingerprint, const BuildOutput& output);
    // Reads a file for a build input of the given fingerprint.
    static ReadResult Read(std::string_view bytes, std::uint64_t fingerprint);
    // Whether Detour tile data is whole and every index in it points inside it, as the tile data of
    // this program's builds is (one tile, no off-mesh connections); the reason when it is not.
    static bool CheckTileData(const unsigned char* data, std::size_t size, std::string& problem);

    // The package file of a surface's baked mesh: "navmesh/<scene>/<surface's object>.navmesh"; empty
    // when either name cannot name a file of the package folder.
    static std::string PackagePath(std::string_view sceneName, std::string_view surfaceName);
};
} // namespace Engine::Navigation
