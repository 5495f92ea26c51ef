// A baked navigation mesh as a map's load reads it from the package (the whole input is the file), for
// the fingerprint the file itself names (so that damaged tile data gets past the header), then, when
// it is taken, loaded into Detour and walked as the game walks it: the nearest polygon to points
// inside and outside the mesh's box, a path between two of them, its corners, and the budgeted search.
//
// What must hold: the reader answers without reading past the bytes; a file it takes holds exactly its
// tile data, which Detour loads, and which every query walks without reading outside it; a refused
// file comes with the reason and no data.
#include "Navigation/NavMeshBakedData.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

using Engine::Navigation::NavMeshBakedData;

namespace
{
void Walk(const dtNavMesh& mesh, const dtMeshHeader& header)
{
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    if (query == nullptr || dtStatusFailed(query->init(&mesh, 512)))
        std::abort();
    dtQueryFilter filter;
    const float centre[3] = {(header.bmin[0] + header.bmax[0]) * 0.5f, (header.bmin[1] + header.bmax[1]) * 0.5f,
                             (header.bmin[2] + header.bmax[2]) * 0.5f};
    const float half[3] = {(header.bmax[0] - header.bmin[0]) * 0.5f + 1.0f, (header.bmax[1] - header.bmin[1]) + 2.0f,
                           (header.bmax[2] - header.bmin[2]) * 0.5f + 1.0f};
    const float small[3] = {1.0f, 2.0f, 1.0f};
    const float points[3][3] = {{header.bmin[0], header.bmin[1], header.bmin[2]},
                                {header.bmax[0], header.bmax[1], header.bmax[2]},
                                {centre[0], centre[1], centre[2]}};
    dtPolyRef refs[3] = {0, 0, 0};
    float found[3][3] = {};
    for (int i = 0; i < 3; ++i)
    {
        query->findNearestPoly(points[i], i == 2 ? half : small, &filter, &refs[i], found[i]);
        if (refs[i] == 0)
            query->findNearestPoly(points[i], half, &filter, &refs[i], found[i]);
    }
    if (refs[0] != 0 && refs[1] != 0)
    {
        dtPolyRef path[64];
        int count = 0;
        query->findPath(refs[0], refs[1], found[0], found[1], &filter, path, &count, 64);
        if (count > 0)
        {
            float corners[32 * 3];
            int cornerCount = 0;
            query->findStraightPath(found[0], found[1], path, count, corners, nullptr, nullptr, &cornerCount, 32);
            float closest[3];
            query->closestPointOnPoly(path[count - 1], found[1], closest, nullptr);
        }
        if (dtStatusSucceed(query->initSlicedFindPath(refs[0], refs[2] != 0 ? refs[2] : refs[1], found[0],
                                                      found[2], &filter, 0)))
        {
            int done = 0;
            for (int step = 0; step < 8 && dtStatusInProgress(query->updateSlicedFindPath(16, &done)); ++step)
            {
            }
            query->finalizeSlicedFindPath(path, &count, 64);
        }
    }
    dtFreeNavMeshQuery(query);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::uint64_t fingerprint = 0;
    if (size >= 24)
        std::memcpy(&fingerprint, data + 16, sizeof(fingerprint));
    NavMeshBakedData::ReadResult read = NavMeshBakedData::Read(bytes, fingerprint);
    if (read.Status != NavMeshBakedData::ReadStatus::Loaded)
    {
        if (read.Problem.empty() || read.Output.Data != nullptr)
            std::abort();
        return 0;
    }
    if (read.Output.Data == nullptr || read.Output.Size < 0 ||
        static_cast<std::size_t>(read.Output.Size) + 36 != size ||
        std::memcmp(read.Output.Data, data + 36, static_cast<std::size_t>(read.Output.Size)) != 0)
        std::abort();
    dtMeshHeader header;
    std::memcpy(&header, read.Output.Data, sizeof(header));
    dtNavMesh* mesh = dtAllocNavMesh();
    const int tileSize = read.Output.Size;
    unsigned char* tile = read.Output.Release();
    if (mesh == nullptr || dtStatusFailed(mesh->init(tile, tileSize, DT_TILE_FREE_DATA)))
        std::abort();
    Walk(*mesh, header);
    dtFreeNavMesh(mesh);
    return 0;
}
