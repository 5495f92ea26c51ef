#pragma once
// Mesh: vertices and triangles, as a record (loaded from the package or made at run time). Meshes
// give renderers their bounds and navigation meshes their walkable surfaces.
//
//   auto* quad = Engine::World::Mesh::Create("ScreenshotPlaneMesh");
//   quad->SetVertices({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
//   quad->SetTriangles({0, 1, 2, 0, 2, 3});      // bounds follow the vertices
//   // file: {"type": "Mesh", "fields": {"m_Vertices": [[0,0,0], ...], "m_Triangles": [0, 1, 2]}}

#include "Engine/Bounds.h"
#include "Engine/DataAsset.h"
#include "Engine/Vector2.h"
#include "Engine/Vector3.h"

#include <string>
#include <vector>

namespace Engine::World
{
namespace detail
{
struct WorldRegistration;
}

class Mesh : public DataAsset
{
public:
    static Mesh* Create(std::string name = "Mesh");

    const std::vector<Vector3>& GetVertices() const { return m_Vertices; }
    void SetVertices(std::vector<Vector3> vertices);
    // Indices, three a triangle.
    const std::vector<int>& GetTriangles() const { return m_Triangles; }
    // Refused (error line, triangles unchanged) when the count is not a multiple of three or an
    // index lies outside the vertices.
    bool SetTriangles(std::vector<int> triangles);
    const std::vector<Vector2>& GetUV() const { return m_UV; }
    void SetUV(std::vector<Vector2> uv) { m_UV = std::move(uv); }

    // The local box around the vertices (empty at the origin without vertices).
    Bounds GetBounds() const { return m_Bounds; }
    void RecalculateBounds();
    // Whether the triangles index only existing vertices (a file may hold bad indices).
    bool HasValidTriangles() const;

protected:
    void OnAfterLoad() override;

private:
    friend struct detail::WorldRegistration;
    std::vector<Vector3> m_Vertices;
    std::vector<int> m_Triangles;
    std::vector<Vector2> m_UV;
    Bounds m_Bounds;
};
} // namespace Engine::World
