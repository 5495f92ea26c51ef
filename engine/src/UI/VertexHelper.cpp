/*
 * Collects the vertices and triangle indices of a mesh; reading or writing a vertex at an index
 * out of range does nothing.
 */
#include "Engine/UI/VertexHelper.h"

namespace Engine::UI
{
void VertexHelper::PopulateUIVertex(UIVertex& vertex, int index) const
{
    if (index >= 0 && index < GetCurrentVertCount())
    {
        vertex = m_Vertices[static_cast<std::size_t>(index)];
    }
}

void VertexHelper::SetUIVertex(const UIVertex& vertex, int index)
{
    if (index >= 0 && index < GetCurrentVertCount())
    {
        m_Vertices[static_cast<std::size_t>(index)] = vertex;
    }
}

void VertexHelper::AddTriangle(int a, int b, int c)
{
    m_Indices.push_back(a);
    m_Indices.push_back(b);
    m_Indices.push_back(c);
}

void VertexHelper::AddQuad(Vector2 min, Vector2 max, Color32 color, Vector2 uvMin, Vector2 uvMax)
{
    // Taken before the vertices are added, so a quad can follow existing geometry: with 4 vertices
    // present the triangles are 4, 5, 6 and 6, 7, 4. They share the diagonal from min to max and
    // wind the same way.
    const int start = GetCurrentVertCount();
    AddVert({min.x, min.y, 0.0f}, color, {uvMin.x, uvMin.y});
    AddVert({min.x, max.y, 0.0f}, color, {uvMin.x, uvMax.y});
    AddVert({max.x, max.y, 0.0f}, color, {uvMax.x, uvMax.y});
    AddVert({max.x, min.y, 0.0f}, color, {uvMax.x, uvMin.y});
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::Clear()
{
    m_Vertices.clear();
    m_Indices.clear();
}
} // namespace Engine::UI
