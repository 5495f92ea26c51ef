/*
 * Holds vertices and triangle indices and derives the bounds from the vertices. Vertices must be
 * set before the triangles that use them, since SetTriangles checks indices against the vertices
 * present at that moment.
 */
#include "Engine/World/Mesh.h"
#include "Engine/World/Sprite.h"
#include "Engine/World/Texture.h"

#include "Engine/Debug.h"

namespace Engine::World
{
Mesh* Mesh::Create(std::string name)
{
    Mesh* mesh = DataAsset::Create<Mesh>();
    mesh->SetName(std::move(name));
    return mesh;
}

void Mesh::SetVertices(std::vector<Vector3> vertices)
{
    m_Vertices = std::move(vertices);
    RecalculateBounds();
}

// Swaps the new list in, because HasValidTriangles reads the member, and puts the old one back on
// refusal. The message is built before that, so it counts the refused indices.
bool Mesh::SetTriangles(std::vector<int> triangles)
{
    std::vector<int> previous = std::move(m_Triangles);
    m_Triangles = std::move(triangles);
    if (!HasValidTriangles())
    {
        Debug::LogError("Mesh \"" + GetName() + "\": refused " + std::to_string(m_Triangles.size()) +
                        " triangle indices for " + std::to_string(m_Vertices.size()) + " vertices");
        m_Triangles = std::move(previous);
        return false;
    }
    return true;
}

// Needs whole triples with each index inside the vertex list: with 4 vertices, 0 to 3 are valid
// and {0, 1, 4} fails. An empty list passes.
bool Mesh::HasValidTriangles() const
{
    if (m_Triangles.size() % 3 != 0)
    {
        return false;
    }
    for (int index : m_Triangles)
    {
        if (index < 0 || static_cast<std::size_t>(index) >= m_Vertices.size())
        {
            return false;
        }
    }
    return true;
}

void Mesh::RecalculateBounds()
{
    if (m_Vertices.empty())
    {
        m_Bounds = Bounds{};
        return;
    }
    // Starts at the first vertex, not at a default box, which could pull the origin in: vertices
    // at x = 2 and x = 4 give a box from 2 to 4.
    Bounds bounds(m_Vertices.front(), Vector3::Zero());
    for (const Vector3& vertex : m_Vertices)
    {
        bounds.Encapsulate(vertex);
    }
    m_Bounds = bounds;
}

// Loading doesn't pass through the setters, so their work is done here. There is no earlier list
// to fall back on, so invalid triangles are dropped entirely.
void Mesh::OnAfterLoad()
{
    RecalculateBounds();
    if (!HasValidTriangles())
    {
        Debug::LogError("Mesh \"" + GetName() + "\": its triangles index missing vertices; it has none");
        m_Triangles.clear();
    }
}

} // namespace Engine::World
