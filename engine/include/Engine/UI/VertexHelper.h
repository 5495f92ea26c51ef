#pragma once
// UIVertex and VertexHelper: the vertex list of a UI graphic as its mesh is (re)built. A graphic fills
// a VertexHelper with quads in its rectangle's local space; mesh modifiers (BaseMeshEffect) then read
// and rewrite vertices in order.
//
//   void ModifyMesh(Engine::UI::VertexHelper& vh) override {
//       Engine::UI::UIVertex v;
//       for (int i = 0; i < vh.GetCurrentVertCount(); ++i) {
//           vh.PopulateUIVertex(v, i);
//           v.color.r = 255;                 // 8-bit channels
//           vh.SetUIVertex(v, i);
//       }
//   }

#include "Engine/Color.h"
#include "Engine/Vector2.h"
#include "Engine/Vector3.h"

#include <cstdint>
#include <vector>

namespace Engine::UI
{
struct UIVertex
{
    Vector3 position;
    Color32 color{255, 255, 255, 255};
    Vector2 uv0;
};

class VertexHelper
{
public:
    int GetCurrentVertCount() const { return static_cast<int>(m_Vertices.size()); }
    int GetCurrentIndexCount() const { return static_cast<int>(m_Indices.size()); }
    // Out-of-range indices leave the vertex unchanged (reading) or change nothing (writing).
    void PopulateUIVertex(UIVertex& vertex, int index) const;
    void SetUIVertex(const UIVertex& vertex, int index);
    void AddVert(const UIVertex& vertex) { m_Vertices.push_back(vertex); }
    void AddVert(Vector3 position, Color32 color, Vector2 uv0)
    {
        m_Vertices.push_back({position, color, uv0});
    }
    void AddTriangle(int a, int b, int c);
    // Four vertices (bottom-left, top-left, top-right, bottom-right) and two triangles.
    void AddQuad(Vector2 min, Vector2 max, Color32 color, Vector2 uvMin = {0, 0}, Vector2 uvMax = {1, 1});
    void Clear();

    const std::vector<UIVertex>& GetVertices() const { return m_Vertices; }
    const std::vector<int>& GetIndices() const { return m_Indices; }

private:
    std::vector<UIVertex> m_Vertices;
    std::vector<int> m_Indices;
};
} // namespace Engine::UI
