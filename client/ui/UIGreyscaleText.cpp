#include "ui/UIGreyscaleText.h"

#include "ui/ColorObject.h"
#include "ui/UIGreyscale.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Mathf.h"
#include "Engine/UI/Text.h"

float UIGreyscaleText::Greyscale() const
{
    const UIGreyscale* link = m_UIGreyscale.Get();
    return link != nullptr ? link->GetGreyscale() : m_Greyscale;
}

void UIGreyscaleText::Greyscale(float value)
{
    if (UIGreyscale* link = m_UIGreyscale.Get())
    {
        link->SetGreyscale(value);
        return;
    }
    m_Greyscale = value;
}

Engine::Color UIGreyscaleText::Color() const
{
    const ColorObject* asset = m_BaseColorObject.Get();
    return asset != nullptr ? asset->GetColor() : m_BaseColor;
}

void UIGreyscaleText::Update()
{
    if (m_LastGreyScale != Greyscale())
    {
        UpdateColor();
    }
}

void UIGreyscaleText::UpdateColor()
{
    const float amount = Greyscale();
    m_LastGreyScale = amount;
    const Engine::Color base = Color();
    const float grey = m_GreyValueOffset + UIGreyscale::Grey(base);
    if (Engine::UI::Text* text = m_Text.Get())
    {
        text->SetColor(Engine::Color::Lerp(base, {grey, grey, grey, 1.0f}, amount));
    }
}

void UIGreyscaleText::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<UIGreyscaleText>("UIGreyscaleText")
        .Field("m_Text", &UIGreyscaleText::m_Text)
        .Field("m_UIGreyscale", &UIGreyscaleText::m_UIGreyscale)
        .Field("m_BaseColorObject", &UIGreyscaleText::m_BaseColorObject)
        .Field("m_BaseColor", &UIGreyscaleText::m_BaseColor)
        .Field("m_GreyValueOffset", &UIGreyscaleText::m_GreyValueOffset)
        .Field("m_Greyscale", &UIGreyscaleText::m_Greyscale);
}
