#include "ui/UIGreyscale.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Mathf.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/VertexHelper.h"

namespace
{
constexpr int kMaxLinks = 32;
} // namespace

void UIGreyscale::ReportLoop() const
{
    if (!m_ReportedLoop)
    {
        Engine::Debug::LogError("UIGreyscale " + GetGameObject()->GetName() + ": its links loop");
    }
    m_ReportedLoop = true;
}

float UIGreyscale::Grey(Engine::Color color)
{
    return GREYSCALE_RED * color.r + GREYSCALE_GREEN * color.g + GERYSCALE_BLUE * color.b;
}

float UIGreyscale::Read(int depth) const
{
    const UIGreyscale* link = m_UIGreyscale.Get();
    if (link == nullptr)
    {
        return m_Greyscale;
    }
    if (depth >= kMaxLinks)
    {
        ReportLoop();
        return m_Greyscale;
    }
    const float linked = link->Read(depth + 1);
    return m_Additive ? Engine::Mathf::Clamp01(linked + m_Greyscale) : linked;
}

void UIGreyscale::Write(float value, int depth)
{
    UIGreyscale* link = m_UIGreyscale.Get();
    if (link == nullptr || m_Additive)
    {
        m_Greyscale = value;
        return;
    }
    if (depth >= kMaxLinks)
    {
        ReportLoop();
        m_Greyscale = value;
        return;
    }
    link->Write(value, depth + 1);
}

float UIGreyscale::GetGreyscale() const
{
    return Read(0);
}

void UIGreyscale::SetGreyscale(float value)
{
    Write(value, 0);
}

void UIGreyscale::Update()
{
    const float amount = GetGreyscale();
    if (amount != m_PreviousGreyscale)
    {
        m_PreviousGreyscale = amount;
        if (Engine::UI::Graphic* graphic = GetGraphic())
        {
            graphic->SetVerticesDirty();
        }
    }
}

void UIGreyscale::ModifyMesh(Engine::UI::VertexHelper& vh)
{
    const float amount = Engine::Mathf::Clamp01(GetGreyscale());
    if (amount == 0.0f)
    {
        return;
    }
    Engine::UI::UIVertex vertex;
    for (int i = 0; i < vh.GetCurrentVertCount(); ++i)
    {
        vh.PopulateUIVertex(vertex, i);
        const Engine::Color c = vertex.color.ToColor();
        const float grey = m_GreyValueOffset + Grey(c);
        const Engine::Color blended{c.r + (grey - c.r) * amount, c.g + (grey - c.g) * amount,
                                    c.b + (grey - c.b) * amount, c.a};
        const std::uint8_t alpha = vertex.color.a;
        vertex.color = Engine::Color32::FromColor(blended);
        vertex.color.a = alpha;
        vh.SetUIVertex(vertex, i);
    }
}

void UIGreyscale::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<UIGreyscale>("UIGreyscale")
        .Field("m_UIGreyscale", &UIGreyscale::m_UIGreyscale)
        .Field("m_GreyValueOffset", &UIGreyscale::m_GreyValueOffset)
        .Field("m_Greyscale", &UIGreyscale::m_Greyscale)
        .Field("m_Additive", &UIGreyscale::m_Additive);
}
