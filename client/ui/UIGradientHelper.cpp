#include "ui/UIGradientHelper.h"

#include "ui/ColorObject.h"
#include "ui/UIGradient.h"

#include "Engine/ComponentRegistry.h"

void UIGradientHelper::ModifyMesh(Engine::UI::VertexHelper&)
{
    if (UIGradient* gradient = m_UIGradient.Get())
    {
        gradient->SetColors(ColorObject::ToColor(m_Color1.Get()), ColorObject::ToColor(m_Color2.Get()),
                            ColorObject::ToColor(m_Color3.Get()), ColorObject::ToColor(m_Color4.Get()));
    }
}

void UIGradientHelper::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<UIGradientHelper>("UIGradientHelper")
        .Field("m_UIGradient", &UIGradientHelper::m_UIGradient)
        .Field("m_Color1", &UIGradientHelper::m_Color1)
        .Field("m_Color2", &UIGradientHelper::m_Color2)
        .Field("m_Color3", &UIGradientHelper::m_Color3)
        .Field("m_Color4", &UIGradientHelper::m_Color4);
}
