/*
 * Places the active children in one pass with a running x, then derives the list's own width from
 * where x ended.
 */
#include "ui/HorizontalList.h"

#include "ui/LayoutSize.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/RectTransform.h"

#include <cmath>
#include <vector>

float HorizontalList::Width() const
{
    const Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Of(this);
    return rect != nullptr ? rect->GetWidth() : 0.0f;
}

void HorizontalList::Reposition()
{
    Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Of(this);
    if (rect == nullptr)
    {
        return;
    }
    // Copied: placing a child refreshes the rectangles below it.
    const std::vector<Engine::UI::RectTransform*> children = rect->GetChildRects();
    float x = m_LeftBuffer;
    for (Engine::UI::RectTransform* child : children)
    {
        if (!child->GetGameObject()->GetActiveSelf())
        {
            continue;
        }
        // Compares positions, not a child count: leading children of zero width leave x at the
        // buffer and bring no spacing.
        if (x != m_LeftBuffer)
        {
            x += m_Spacing;
        }
        child->SetAnchoredPosition({x, 0.0f});
        x += child->GetWidth();
    }
    // With left buffer 10, spacing 5, widths 100 and 50 and right buffer 10, children sit at 10
    // and 115, x ends at 165 and the width is 175.
    LayoutSize::SetWidth(rect, std::fabs(x) + m_RightBuffer);
}

void HorizontalList::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<HorizontalList>("HorizontalList")
        .Field("m_LeftBuffer", &HorizontalList::m_LeftBuffer)
        .Field("m_RightBuffer", &HorizontalList::m_RightBuffer)
        .Field("m_Spacing", &HorizontalList::m_Spacing);
}
