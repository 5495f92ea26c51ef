#include "ui/UIProgressBar.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"

#include <algorithm>

Engine::UI::Image* UIProgressBar::Filling() const
{
    return m_Filling.Get();
}

void UIProgressBar::SetPercent(float percent)
{
    Engine::UI::Image* fill = m_Filling.Get();
    if (fill == nullptr)
    {
        return;
    }
    const float p = percent > 0.0f ? std::min(percent, 1.0f) : 0.0f;
    if (fill->GetImageType() == Engine::UI::Image::Type::Filled)
    {
        fill->SetFillAmount(std::max(p, m_MinFilling));
        return;
    }
    Engine::UI::RectTransform* rect = fill->GetRectTransform();
    if (rect == nullptr)
    {
        return;
    }
    const Engine::UI::RectTransform* parent = rect->GetParentRectTransform();
    const float whole = parent != nullptr ? parent->GetWidth() : 0.0f;
    const Engine::Vector2 size = rect->GetSizeDelta();
    rect->SetSizeDelta({std::max(p * whole, m_MinFilling), size.y});
}

void UIProgressBar::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<UIProgressBar>("UIProgressBar")
        .Field("m_Filling", &UIProgressBar::m_Filling)
        .Field("m_MinFilling", &UIProgressBar::m_MinFilling);
}
