/*
 * Stacks a rectangle's active children in one pass with a running y, then derives the rectangle's
 * height from where y ends.
 */
#include "ui/VerticalList.h"

#include "ui/LayoutSize.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/RectTransform.h"

#include <cmath>
#include <vector>

float VerticalList::Height() const
{
    const Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Of(this);
    return rect != nullptr ? rect->GetHeight() : 0.0f;
}

void VerticalList::Reposition()
{
    Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Of(this);
    if (rect == nullptr)
    {
        return;
    }
    // Copied: placing a child refreshes the rectangles below it.
    const std::vector<Engine::UI::RectTransform*> children = rect->GetChildRects();
    float y = m_TopBuffer;
    for (Engine::UI::RectTransform* child : children)
    {
        if (!child->GetGameObject()->GetActiveSelf())
        {
            continue;
        }
        // A child counts as first while y is still at the top buffer, so leading children of
        // height 0 add no gap. With m_TopBuffer 0, m_Spacing 10 and heights 100 and 50, the
        // children go to y 0 and -110, y ends at -160 and the height is 160 plus m_BottomBuffer.
        if (y != m_TopBuffer)
        {
            y -= m_Spacing;
        }
        child->SetAnchoredPosition({child->GetAnchoredPosition().x, y});
        y -= child->GetHeight();
    }
    LayoutSize::SetHeight(rect, std::fabs(y) + m_BottomBuffer);
}

void VerticalList::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<VerticalList>("VerticalList")
        .Field("m_TopBuffer", &VerticalList::m_TopBuffer)
        .Field("m_BottomBuffer", &VerticalList::m_BottomBuffer)
        .Field("m_Spacing", &VerticalList::m_Spacing);
}
