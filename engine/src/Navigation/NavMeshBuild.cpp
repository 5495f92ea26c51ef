/*
 * Turns loose triangles into Detour navigation data in a single pass, and hashes the same input so
 * that stored data can be matched to it. The build clips the geometry to a region, marks which
 * triangles can be walked on, then runs the Recast stages in order (heightfield, compact
 * heightfield, regions, contours, polygons, detail mesh) and packs the result for Detour. The
 * Recast objects sit in unique_ptrs, so an early return frees what was made so far. A failing step
 * returns an output with a problem text and no data; a good one owns its bytes until they are
 * released or it is destroyed.
 */
#include "NavMeshBuild.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace Engine::Navigation
{
namespace
{
// Recast objects come from its own allocator, so each unique_ptr below needs the matching rcFree
// function; a plain delete would not pair with it.
struct HeightfieldDeleter
{
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter
{
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContoursDeleter
{
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter
{
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter
{
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// FNV-1a over 64 bits, fed the bytes of each value.
class Fnv64
{
public:
    // Order matters: each byte is mixed into the running hash, so the same values fed in another
    // order give another result.
    void Bytes(const void* data, std::size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i)
        {
            m_Hash = (m_Hash ^ bytes[i]) * 0x100000001b3ull;
        }
    }
    // Hashes the raw bytes in memory, so T must have no padding, and floats count by bit pattern:
    // 0.0 and -0.0 hash differently.
    template <class T> void Value(T value) { Bytes(&value, sizeof(value)); }
    template <class T> void List(const std::vector<T>& values)
    {
        // The length goes first, so that values moving from the end of one list to the start of
        // the next change the hash, even though the bytes in a row stay the same.
        Value(static_cast<std::uint64_t>(values.size()));
        Bytes(values.data(), values.size() * sizeof(T));
    }
    std::uint64_t Get() const { return m_Hash; }

private:
    std::uint64_t m_Hash = 0xcbf29ce484222325ull;
};

// Leaves Data null; callers tell failure from success by the non-empty Problem.
BuildOutput Fail(std::string problem)
{
    BuildOutput out;
    out.Problem = std::move(problem);
    return out;
}
} // namespace

// The source is left with a null Data, so its destructor frees nothing; its numbers are copied and
// mean nothing without the data.
BuildOutput::BuildOutput(BuildOutput&& other) noexcept
    : Data(std::exchange(other.Data, nullptr)), Size(other.Size), Polygons(other.Polygons),
      CellHeight(other.CellHeight), Problem(std::move(other.Problem))
{
}

BuildOutput& BuildOutput::operator=(BuildOutput&& other) noexcept
{
    // Without this test a self-move would free the data and then keep a null pointer.
    if (this != &other)
    {
        dtFree(Data);
        Data = std::exchange(other.Data, nullptr);
        Size = other.Size;
        Polygons = other.Polygons;
        CellHeight = other.CellHeight;
        Problem = std::move(other.Problem);
    }
    return *this;
}

BuildOutput::~BuildOutput()
{
    dtFree(Data);
}

// The caller must free the returned bytes with dtFree or pass them to a mesh that does. Size stays
// as it was.
unsigned char* BuildOutput::Release()
{
    return std::exchange(Data, nullptr);
}

// Covers what BuildNavMeshData reads, so a new build setting must be added here too, or stale data
// would still match. The order of vertices and triangles counts as well, not just the shape they
// make.
std::uint64_t BuildFingerprint(const BuildInput& input)
{
    Fnv64 hash;
    hash.Value(kBuildVersion);
    hash.Value(static_cast<std::int32_t>(DT_NAVMESH_VERSION));
    const BuildSettings& s = input.Settings;
    const Vector3 lo = s.Region.Min();
    const Vector3 hi = s.Region.Max();
    for (float f : {lo.x, lo.y, lo.z, hi.x, hi.y, hi.z, s.AgentRadius, s.AgentHeight, s.AgentClimb, s.AgentSlope,
                    s.CellSize})
    {
        hash.Value(f);
    }
    hash.List(input.Vertices);
    hash.List(input.Triangles);
    hash.List(input.Areas);
    return hash.Get();
}

// Needs one area per triangle and vertex indices that lie inside Vertices. It reads only its input
// and writes only locals.
BuildOutput BuildNavMeshData(const BuildInput& input)
{
    const BuildSettings& s = input.Settings;
    const int vertexCount = static_cast<int>(input.Vertices.size() / 3);
    const int triangleCount = static_cast<int>(input.Triangles.size() / 3);
    const bool anyWalkable = std::any_of(input.Areas.begin(), input.Areas.end(),
                                         [](std::uint8_t area) { return area != BuildInput::kBlocking; });
    if (triangleCount == 0 || !anyWalkable)
    {
        return Fail("no walkable geometry in its region");
    }

    // Recast counts in cells. With a cell size of 0.25 the cell height is 0.125: an agent height
    // of 1.8 is 14.4 cells, rounded up to 15; a climb of 0.4 is 3.2, rounded down to 3; a radius
    // of 0.6 is 2.4, rounded up to 3. Rounding goes the strict way each time, so the mesh never
    // promises more room than the agent needs.
    rcConfig cfg{};
    cfg.cs = s.CellSize;
    cfg.ch = s.CellSize * 0.5f;
    cfg.walkableSlopeAngle = s.AgentSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.AgentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.AgentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.AgentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;

    // The build's box: the geometry's, cut to the region.
    float bmin[3];
    float bmax[3];
    rcCalcBounds(input.Vertices.data(), vertexCount, bmin, bmax);
    const Vector3 lo = s.Region.Min();
    const Vector3 hi = s.Region.Max();
    const float rlo[3] = {lo.x, lo.y, lo.z};
    const float rhi[3] = {hi.x, hi.y, hi.z};
    for (int i = 0; i < 3; ++i)
    {
        cfg.bmin[i] = std::max(bmin[i], rlo[i]);
        cfg.bmax[i] = std::min(bmax[i], rhi[i]);
        // Equal bounds pass, since a flat floor has the same lowest and highest y; only a box that
        // misses the region fails.
        if (cfg.bmin[i] > cfg.bmax[i])
        {
            return Fail("no walkable geometry in its region");
        }
    }
    // Room above the highest floor for the agents to stand.
    cfg.bmax[1] += s.AgentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // The grid size is rounded to the nearest cell, so a side shorter than half a cell gives zero.
    if (cfg.width < 1 || cfg.height < 1)
    {
        return Fail("its region is too small to hold a cell");
    }

    // Triangles steeper than the slope block; the others walk in their area. Area ids are shifted by
    // one, since Recast keeps 0 for "not walkable".
    const float walkableY = std::cos(s.AgentSlope * 3.14159265f / 180.0f);
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), RC_NULL_AREA);
    for (int t = 0; t < triangleCount; ++t)
    {
        const std::uint8_t area = input.Areas[static_cast<std::size_t>(t)];
        if (area == BuildInput::kBlocking)
        {
            continue;
        }
        const float* a =
            &input.Vertices[static_cast<std::size_t>(input.Triangles[static_cast<std::size_t>(t * 3)]) * 3];
        const float* b =
            &input.Vertices[static_cast<std::size_t>(input.Triangles[static_cast<std::size_t>(t * 3 + 1)]) *
                            3];
        const float* c =
            &input.Vertices[static_cast<std::size_t>(input.Triangles[static_cast<std::size_t>(t * 3 + 2)]) *
                            3];
        const float e0[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const float e1[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        const float n[3] = {e0[1] * e1[2] - e0[2] * e1[1], e0[2] * e1[0] - e0[0] * e1[2],
                            e0[0] * e1[1] - e0[1] * e1[0]};
        const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        // Either winding walks: meshes come in both.
        if (length > 0.0f && std::fabs(n[1]) / length >= walkableY)
        {
            areas[static_cast<std::size_t>(t)] = static_cast<unsigned char>(area + 1);
        }
    }

    // False turns off Recast's logging and timers.
    rcContext ctx(false);
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    {
        return Fail("out of memory for the heightfield");
    }
    if (!rcRasterizeTriangles(&ctx, input.Vertices.data(), vertexCount, input.Triangles.data(), areas.data(),
                              triangleCount, *solid, cfg.walkableClimb))
    {
        return Fail("the geometry could not be rasterized");
    }
    // The first filter can make low steps walkable again, so it runs before the two that take away
    // ledges and spans with too little headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact))
    {
        return Fail("the compact heightfield could not be built");
    }
    // The compact form holds all that later stages read, so the larger heightfield is freed early
    // to keep peak memory down.
    solid.reset();
    // Erosion pulls the floor back from walls and edges by the agent's radius, so that a path can
    // treat the agent as a point. It must come before the distance field, from which the regions
    // are grown. The border is 0 because the mesh is one tile with no neighbours.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact) || !rcBuildDistanceField(&ctx, *compact) ||
        !rcBuildRegions(&ctx, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea))
    {
        return Fail("the regions could not be built");
    }
    std::unique_ptr<rcContourSet, ContoursDeleter> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
    {
        return Fail("the contours could not be built");
    }
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys))
    {
        return Fail("the polygons could not be built");
    }
    // Samples floor heights from the compact heightfield, which therefore has to live until here.
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *detail))
    {
        return Fail("the detail mesh could not be built");
    }
    if (polys->npolys == 0)
    {
        return Fail("no walkable geometry in its region");
    }
    // Detour stores vertex indices in 16 bits and refuses such a mesh; testing here gives a
    // message that says what to change.
    if (polys->nverts >= 0xffff)
    {
        return Fail("too many vertices for one mesh; use a larger voxel size");
    }

    // Undoes the shift by one and gives each polygon one flag bit for its area: id 4 becomes area
    // 3 with flag 8. MakeFilter in the module relies on this pairing, and the 16 flag bits are why
    // area numbers end at 15.
    for (int i = 0; i < polys->npolys; ++i)
    {
        const unsigned char area = polys->areas[i];
        const int number = area == RC_NULL_AREA ? 0 : area - 1;
        polys->areas[i] = static_cast<unsigned char>(number);
        polys->flags[i] = static_cast<unsigned short>(1u << number);
    }

    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in world units, unlike the cell counts in cfg; the vertices stay in cells
    // and are scaled back by cs and ch.
    params.walkableHeight = s.AgentHeight;
    params.walkableRadius = s.AgentRadius;
    params.walkableClimb = s.AgentClimb;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    BuildOutput out;
    // Detour allocates the bytes, which is why BuildOutput frees them with dtFree.
    if (!dtCreateNavMeshData(&params, &out.Data, &out.Size))
    {
        return Fail("the navigation data could not be made");
    }
    out.Polygons = polys->npolys;
    out.CellHeight = cfg.ch;
    return out;
}
} // namespace Engine::Navigation
