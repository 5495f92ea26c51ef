#pragma once

// LayoutSize: the explicit size of a layout component's own rectangle. Lists and grids size
// themselves along one axis and leave the other axis's setting as authored.
//
//   LayoutSize::SetHeight(RectTransform::Of(this), 420.0f);   // size delta y = 420, x unchanged

#include "Engine/UI/RectTransform.h"

namespace LayoutSize
{
inline void SetHeight(Engine::UI::RectTransform* rect, float height)
{
    if (rect != nullptr)
    {
        const Engine::Vector2 size = rect->GetSizeDelta();
        rect->SetSizeDelta({size.x, height});
    }
}

inline void SetWidth(Engine::UI::RectTransform* rect, float width)
{
    if (rect != nullptr)
    {
        const Engine::Vector2 size = rect->GetSizeDelta();
        rect->SetSizeDelta({width, size.y});
    }
}
} // namespace LayoutSize
