/*
 * Draws one quad over the component's whole rectangle, tinted with its colour and textured from a
 * settable UV rectangle. Without a RectTransform it adds nothing. Both setters mark the vertices
 * dirty.
 */
#include "Engine/UI/RawImage.h"

#include "Engine/UI/RectTransform.h"

namespace Engine::UI
{
void RawImage::SetTexture(Object* texture)
{
    m_Texture = texture;
    SetVerticesDirty();
}

void RawImage::SetUVRect(Rect uv)
{
    m_UVRect = uv;
    SetVerticesDirty();
}

void RawImage::OnPopulateMesh(VertexHelper& vh)
{
    const RectTransform* rect = GetRectTransform();
    if (rect == nullptr)
    {
        return;
    }
    const Rect r = rect->GetRect();
    vh.AddQuad({r.XMin(), r.YMin()}, {r.XMax(), r.YMax()}, Color32::FromColor(m_Color),
               {m_UVRect.XMin(), m_UVRect.YMin()}, {m_UVRect.XMax(), m_UVRect.YMax()});
}
} // namespace Engine::UI
