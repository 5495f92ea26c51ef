#include "ui/UIGradient.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/VertexHelper.h"

namespace
{
bool Same(Engine::Color a, Engine::Color b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

Engine::Color Multiply(Engine::Color a, Engine::Color b)
{
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
} // namespace

void UIGradient::SetColors(Engine::Color topLeft, Engine::Color topRight, Engine::Color bottomRight,
                           Engine::Color bottomLeft)
{
    if (Same(topLeft, m_Color1) && Same(topRight, m_Color2) && Same(bottomRight, m_Color3) &&
        Same(bottomLeft, m_Color4))
    {
        return;
    }
    m_Color1 = topLeft;
    m_Color2 = topRight;
    m_Color3 = bottomRight;
    m_Color4 = bottomLeft;
    if (Engine::UI::Graphic* graphic = GetGraphic())
    {
        graphic->SetVerticesDirty();
    }
}

void UIGradient::ModifyMesh(Engine::UI::VertexHelper& vh)
{
    const Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Of(this);
    if (rect == nullptr || vh.GetCurrentVertCount() == 0)
    {
        return;
    }
    const Engine::Rect area = rect->GetRect();
    Engine::UI::UIVertex vertex;
    for (int i = 0; i < vh.GetCurrentVertCount(); ++i)
    {
        vh.PopulateUIVertex(vertex, i);
        const float u = area.width != 0.0f ? (vertex.position.x - area.x) / area.width : 0.0f;
        const float v = area.height != 0.0f ? (vertex.position.y - area.y) / area.height : 0.0f;
        const Engine::Color top = Engine::Color::Lerp(m_Color1, m_Color2, u);
        const Engine::Color bottom = Engine::Color::Lerp(m_Color4, m_Color3, u);
        const Engine::Color tint = Engine::Color::Lerp(bottom, top, v);
        vertex.color = Engine::Color32::FromColor(Multiply(vertex.color.ToColor(), tint));
        vh.SetUIVertex(vertex, i);
    }
}

void UIGradient::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<UIGradient>("UIGradient")
        .Field("m_Color1", &UIGradient::m_Color1)
        .Field("m_Color2", &UIGradient::m_Color2)
        .Field("m_Color3", &UIGradient::m_Color3)
        .Field("m_Color4", &UIGradient::m_Color4);
}
