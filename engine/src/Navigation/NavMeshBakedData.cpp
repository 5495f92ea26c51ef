/*
 * Turns a mesh build into the bytes of a file and back. Write puts a fixed header before the tile
 * data; Read checks that header, then copies the data into Detour's memory and has CheckTileData
 * walk it before handing it out. The checks build on one another, each making the reads of the
 * next stay in bounds, so their order matters. Failures come back as a status and a reason.
 */
#include "NavMeshBakedData.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>

#include <cmath>
#include <cstring>

namespace Engine::Navigation
{
namespace
{
// Has no terminating zero, so it is written and compared by its size and not as a C string.
constexpr char kMagic[8] = {'M', 'Q', 'N', 'A', 'V', 'M', 'S', 'H'};
// Adds up to 36 bytes, in the order Write puts the fields. A changed field must change here, in
// Write and in Read alike.
constexpr std::size_t kHeaderBytes = 8 + 4 + 4 + 8 + 4 + 4 + 4;
// Each count of a tile stays below this, so that the sizes computed from them cannot overflow.
constexpr int kMaxCount = 1 << 22;

// The type of the argument decides how many bytes are written, so it must match the type Take is
// called with.
template <class T> void Put(std::string& out, T value)
{
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}

// Does not check the length: the caller must know that sizeof(T) bytes remain at this offset.
// Copying, instead of casting the pointer, allows any alignment.
template <class T> T Take(std::string_view bytes, std::size_t& at)
{
    T value;
    std::memcpy(&value, bytes.data() + at, sizeof(T));
    at += sizeof(T);
    return value;
}

// Rounds up to a multiple of four: 5 becomes 8, and 8 stays 8.
std::uint64_t Align4(std::uint64_t size)
{
    return (size + 3) & ~std::uint64_t{3};
}

// The outline bit of each of a detail triangle's three edges.
constexpr unsigned char kEdgeFlags = 0x01 | 0x04 | 0x10;
// Coordinates stay within this, so that Detour's squared distances between them stay finite.
constexpr float kMaxCoordinate = 1.0e6f;

// Finite and within the coordinates a mesh can have.
bool Finite(const float* values, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
    {
        if (!std::isfinite(values[i]) || std::fabs(values[i]) > kMaxCoordinate)
        {
            return false;
        }
    }
    return true;
}

// Returns false so that a check can store its reason and fail in a single return statement.
bool Refuse(std::string& problem, std::string why)
{
    problem = std::move(why);
    return false;
}

NavMeshBakedData::ReadResult Unreadable(std::string problem)
{
    NavMeshBakedData::ReadResult result;
    result.Status = NavMeshBakedData::ReadStatus::Unreadable;
    result.Problem = std::move(problem);
    return result;
}
} // namespace

// Copies the tile data, so the output still owns its own afterwards.
std::string NavMeshBakedData::Write(std::uint64_t fingerprint, const BuildOutput& output)
{
    std::string out;
    out.reserve(kHeaderBytes + static_cast<std::size_t>(output.Size));
    out.append(kMagic, sizeof(kMagic));
    Put(out, kFormatVersion);
    Put(out, kBuildVersion);
    Put(out, fingerprint);
    // The casts fix the width of the fields, whatever the types in BuildOutput are.
    Put(out, static_cast<std::int32_t>(output.Polygons));
    Put(out, output.CellHeight);
    Put(out, static_cast<std::uint32_t>(output.Size));
    out.append(reinterpret_cast<const char*>(output.Data), static_cast<std::size_t>(output.Size));
    return out;
}

// Tells damage from age: a wrong length is Unreadable even when the versions differ too, and only
// a file of the right length can be Stale.
NavMeshBakedData::ReadResult NavMeshBakedData::Read(std::string_view bytes, std::uint64_t fingerprint)
{
    // The length is tested first so that the comparison, and each Take below, stays inside the
    // bytes.
    if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0)
    {
        return Unreadable(bytes.size() < kHeaderBytes ? "the file is shorter than its header"
                                                      : "the file is not a baked navigation mesh");
    }
    std::size_t at = sizeof(kMagic);
    const auto format = Take<std::uint32_t>(bytes, at);
    const auto build = Take<std::uint32_t>(bytes, at);
    const auto made = Take<std::uint64_t>(bytes, at);
    const auto polygons = Take<std::int32_t>(bytes, at);
    const auto cellHeight = Take<float>(bytes, at);
    const auto size = Take<std::uint32_t>(bytes, at);
    // Comes before the other fields are judged, since their meaning depends on the format.
    if (format != kFormatVersion)
    {
        return Unreadable("the file's format " + std::to_string(format) + " is not " +
                          std::to_string(kFormatVersion));
    }
    // The subtraction cannot wrap, as the header is known to be there. Equality refuses extra
    // bytes as well as missing ones: a file of 136 bytes must state a size of 100.
    if (size > kMaxDataBytes || bytes.size() - kHeaderBytes != size)
    {
        return Unreadable("the file holds " + std::to_string(bytes.size() - kHeaderBytes) +
                          " bytes of mesh data where its header says " + std::to_string(size));
    }
    // The tile data is not examined for a stale file, so that status says nothing about its
    // condition.
    if (build != kBuildVersion || made != fingerprint)
    {
        ReadResult result;
        result.Status = ReadStatus::Stale;
        result.Problem = build != kBuildVersion ? "the file was made by build version " + std::to_string(build)
                                                : "the file was made from other geometry or settings";
        return result;
    }
    // Detour reads the data in place as its structures: a copy, aligned as they need.
    auto* data = static_cast<unsigned char*>(dtAlloc(size == 0 ? 1 : size, DT_ALLOC_PERM));
    if (data == nullptr)
    {
        return Unreadable("out of memory for the mesh data");
    }
    std::memcpy(data, bytes.data() + kHeaderBytes, size);
    std::string problem;
    // Until the result takes the data over, each refusal has to free it.
    if (!CheckTileData(data, size, problem))
    {
        dtFree(data);
        return Unreadable("its mesh data is damaged: " + problem);
    }
    const auto* header = reinterpret_cast<const dtMeshHeader*>(data);
    // The polygon count is stored both here and in the tile, and the two must agree. The tile
    // header can be read in place because CheckTileData has passed.
    if (polygons != header->polyCount || !std::isfinite(cellHeight) || cellHeight <= 0.0f)
    {
        dtFree(data);
        return Unreadable("its header does not match its mesh data");
    }
    ReadResult result;
    result.Status = ReadStatus::Loaded;
    // From here the output holds the data, so no failure may follow without releasing it through
    // the output.
    result.Output.Data = data;
    result.Output.Size = static_cast<int>(size);
    result.Output.Polygons = polygons;
    result.Output.CellHeight = cellHeight;
    return result;
}

// Works from the outside in: header, counts, total size, then the contents of each part. The data
// must be aligned for Detour's structures, because the parts are read in place; problem is written
// only on failure.
bool NavMeshBakedData::CheckTileData(const unsigned char* data, std::size_t size, std::string& problem)
{
    if (data == nullptr || size < sizeof(dtMeshHeader))
    {
        return Refuse(problem, "shorter than a tile header");
    }
    dtMeshHeader header;
    std::memcpy(&header, data, sizeof(header));
    if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION)
    {
        return Refuse(problem, "not Detour tile data of version " + std::to_string(DT_NAVMESH_VERSION));
    }
    if (header.x != 0 || header.y != 0 || header.layer != 0 || header.offMeshConCount != 0 ||
        header.offMeshBase != header.polyCount)
    {
        return Refuse(problem, "not a single tile without off-mesh connections");
    }
    const int counts[] = {header.polyCount,       header.vertCount,      header.maxLinkCount,
                          header.detailMeshCount, header.detailVertCount, header.detailTriCount,
                          header.bvNodeCount};
    for (int count : counts)
    {
        if (count < 0 || count > kMaxCount)
        {
            return Refuse(problem, "a count out of range");
        }
    }
    // Polygons store vertex indexes in 16 bits, which limits vertCount. Detour ends its list of
    // free links at the last link, so there must be one, and details is indexed by polygon number
    // below, so both counts must match.
    if (header.polyCount < 1 || header.vertCount > 0xffff || header.maxLinkCount < 1 ||
        header.detailMeshCount != header.polyCount)
    {
        return Refuse(problem, "its counts do not describe a mesh");
    }
    // A flat mesh is allowed, with equal lowest and highest y, but x and z need a real extent.
    if (!Finite(header.bmin, 3) || !Finite(header.bmax, 3) || !std::isfinite(header.walkableHeight) ||
        !std::isfinite(header.walkableRadius) || !std::isfinite(header.walkableClimb) ||
        !std::isfinite(header.bvQuantFactor) || !(header.bmax[0] > header.bmin[0]) ||
        !(header.bmax[2] > header.bmin[2]) || header.bmax[1] < header.bmin[1])
    {
        return Refuse(problem, "its bounds are not finite or empty");
    }
    // The layout Detour gives the data (dtNavMesh::addTile): each part four-byte aligned, in order.
    const std::uint64_t headerSize = Align4(sizeof(dtMeshHeader));
    // Each count is widened to 64 bits before it is multiplied. Ten vertices take 4 * 3 * 10 = 120
    // bytes.
    const std::uint64_t vertsSize = Align4(sizeof(float) * 3 * static_cast<std::uint64_t>(header.vertCount));
    const std::uint64_t polysSize = Align4(sizeof(dtPoly) * static_cast<std::uint64_t>(header.polyCount));
    const std::uint64_t linksSize = Align4(sizeof(dtLink) * static_cast<std::uint64_t>(header.maxLinkCount));
    const std::uint64_t detailMeshesSize =
        Align4(sizeof(dtPolyDetail) * static_cast<std::uint64_t>(header.detailMeshCount));
    const std::uint64_t detailVertsSize =
        Align4(sizeof(float) * 3 * static_cast<std::uint64_t>(header.detailVertCount));
    // Four bytes a triangle: three vertex indexes and one byte of edge flags.
    const std::uint64_t detailTrisSize = Align4(4 * static_cast<std::uint64_t>(header.detailTriCount));
    const std::uint64_t bvTreeSize = Align4(sizeof(dtBVNode) * static_cast<std::uint64_t>(header.bvNodeCount));
    const std::uint64_t expected = headerSize + vertsSize + polysSize + linksSize + detailMeshesSize +
                                   detailVertsSize + detailTrisSize + bvTreeSize;
    // An exact match guarantees that the pointers set below stay inside the data, with the last
    // part ending at its end.
    if (expected != size)
    {
        return Refuse(problem, "its counts need " + std::to_string(expected) + " bytes, not " +
                                   std::to_string(size));
    }
    const unsigned char* at = data + headerSize;
    const auto* verts = reinterpret_cast<const float*>(at);
    at += vertsSize;
    const auto* polys = reinterpret_cast<const dtPoly*>(at);
    // The links are stepped over unchecked, since Detour rebuilds them when the tile is added.
    at += polysSize + linksSize;
    const auto* details = reinterpret_cast<const dtPolyDetail*>(at);
    at += detailMeshesSize;
    const auto* detailVerts = reinterpret_cast<const float*>(at);
    at += detailVertsSize;
    const unsigned char* detailTris = at;
    at += detailTrisSize;
    const auto* bvTree = reinterpret_cast<const dtBVNode*>(at);

    if (!Finite(verts, 3 * static_cast<std::size_t>(header.vertCount)) ||
        !Finite(detailVerts, 3 * static_cast<std::size_t>(header.detailVertCount)))
    {
        return Refuse(problem, "a vertex is not finite or lies too far out");
    }
    for (int p = 0; p < header.polyCount; ++p)
    {
        const dtPoly& poly = polys[p];
        // The upper limit is the size of the verts and neis arrays in dtPoly, which the next loop
        // reads up to vertCount.
        if (poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON ||
            poly.getType() != DT_POLYTYPE_GROUND)
        {
            return Refuse(problem, "polygon " + std::to_string(p) + " is not a ground polygon");
        }
        for (int v = 0; v < poly.vertCount; ++v)
        {
            // A neighbour is stored as its polygon number plus one, with 0 for none: in a mesh of
            // 5 polygons, 5 means polygon 4 and 6 is refused. With DT_EXT_LINK set the value is no
            // polygon number, so it is not compared.
            const unsigned short neighbour = poly.neis[v];
            if (poly.verts[v] >= header.vertCount ||
                ((neighbour & DT_EXT_LINK) == 0 && neighbour != 0 && neighbour - 1 >= header.polyCount))
            {
                return Refuse(problem, "polygon " + std::to_string(p) + " points outside the mesh");
            }
        }
        const dtPolyDetail& detail = details[p];
        // Summed in 64 bits, because a base near the 32-bit limit would wrap: 4294967295 + 2 would
        // come out as 1 and pass.
        if (static_cast<std::uint64_t>(detail.vertBase) + detail.vertCount >
                static_cast<std::uint64_t>(header.detailVertCount) ||
            static_cast<std::uint64_t>(detail.triBase) + detail.triCount >
                static_cast<std::uint64_t>(header.detailTriCount))
        {
            return Refuse(problem, "the detail of polygon " + std::to_string(p) + " lies outside the mesh");
        }
        // Each edge of a detail triangle is marked as on the polygon's outline or not (two bits an
        // edge, only the lowest used); the outline has at least one, which Detour's nearest point on
        // the outline needs.
        bool outline = false;
        for (unsigned t = 0; t < detail.triCount; ++t)
        {
            const unsigned char* tri = detailTris + (static_cast<std::size_t>(detail.triBase) + t) * 4;
            for (int k = 0; k < 3; ++k)
            {
                // Indexes count the polygon's own corners first and its extra detail vertices
                // after them. With 4 corners and 2 extra vertices, 0 to 5 are valid and 6 is
                // refused.
                if (tri[k] >= poly.vertCount + detail.vertCount)
                {
                    return Refuse(problem,
                                  "a detail triangle of polygon " + std::to_string(p) + " points outside it");
                }
            }
            // The allowed bits make 0x15, so 0x05, which marks the first two edges, passes and
            // 0x02 does not.
            if ((tri[3] & ~kEdgeFlags) != 0)
            {
                return Refuse(problem, "a detail triangle of polygon " + std::to_string(p) + " has unknown flags");
            }
            outline = outline || tri[3] != 0;
        }
        // A polygon without detail triangles ends here too, as nothing has set outline.
        if (!outline)
        {
            return Refuse(problem, "the detail of polygon " + std::to_string(p) + " has no outline");
        }
    }
    for (int n = 0; n < header.bvNodeCount; ++n)
    {
        // At node 3 of 10, an index of -7 leads exactly to the end of the tree and is allowed,
        // while -8 is not. The negation is done in 64 bits because the lowest int has no positive
        // counterpart.
        const int index = bvTree[n].i;
        // A leaf names its polygon; an inner node the number of nodes to skip, which stays in the tree.
        if (index >= header.polyCount || (index < 0 && -static_cast<std::int64_t>(index) > header.bvNodeCount - n))
        {
            return Refuse(problem, "bounding volume node " + std::to_string(n) + " points outside the tree");
        }
    }
    return true;
}

// "Level1" and "Floor" give "navmesh/Level1/Floor.navmesh". Separators and dot names are refused
// because they could lead to another folder, and a zero character because it would end the path
// early for the system.
std::string NavMeshBakedData::PackagePath(std::string_view sceneName, std::string_view surfaceName)
{
    const auto nameable = [](std::string_view name)
    {
        return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos &&
               name.find('\0') == std::string_view::npos;
    };
    if (!nameable(sceneName) || !nameable(surfaceName))
    {
        return {};
    }
    return "navmesh/" + std::string(sceneName) + "/" + std::string(surfaceName) + ".navmesh";
}
} // namespace Engine::Navigation
