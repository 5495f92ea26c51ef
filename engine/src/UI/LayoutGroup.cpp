/*
 * Collects the children that take part in a layout, keeps the total sizes per axis and places
 * children from the top-left corner. The horizontal input step fills m_RectChildren and the
 * vertical one leaves it alone, so the horizontal step has to run first for the list to be
 * current. Changes to the settings mark the rectangle for a rebuild, except while one is running.
 */
#include "Engine/UI/LayoutGroup.h"

#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/RectTransform.h"
#include "LayoutCache.h"

namespace Engine::UI
{
RectTransform* LayoutGroup::GetRectTransform() const
{
    return RectTransform::Of(GetGameObject());
}

void LayoutGroup::SetDirty()
{
    if (!IsActiveAndEnabled() || LayoutRebuilder::IsRebuildingLayout())
    {
        return;
    }
    if (RectTransform* rect = GetRectTransform())
    {
        LayoutRebuilder::MarkLayoutForRebuild(rect);
    }
}

void LayoutGroup::SetPadding(RectOffset padding)
{
    m_Padding = padding;
    SetDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment)
{
    m_ChildAlignment = alignment;
    SetDirty();
}

void LayoutGroup::OnEnable()
{
    SetDirty();
}

// Marks directly instead of through SetDirty, which returns early for a component that is not
// active and enabled.
void LayoutGroup::OnDisable()
{
    if (!LayoutRebuilder::IsRebuildingLayout())
    {
        if (RectTransform* rect = GetRectTransform())
        {
            LayoutRebuilder::MarkLayoutForRebuild(rect);
        }
    }
}

void LayoutGroup::CalculateLayoutInputHorizontal()
{
    // Joins the rebuild's scope when one is open; otherwise the lookups below share this one.
    const LayoutCache::Scope scope;
    m_RectChildren.clear();
    const RectTransform* self = GetRectTransform();
    if (self == nullptr)
    {
        return;
    }
    for (RectTransform* rect : self->GetChildRects())
    {
        const GameObject* go = rect->GetGameObject();
        if (go == nullptr || rect->IsDestroyed() || !go->GetActiveInHierarchy())
        {
            continue;
        }
        // Left out only when every layout ignorer on it asks for that.
        bool include = true;
        bool anyIgnorer = false;
        for (ILayoutIgnorer* ignorer : LayoutCache::Get(rect).Ignorers)
        {
            // The first ignorer turns the default round to "left out", and one that does not ask
            // for it turns it back and ends the search. Answers of true then false keep the child;
            // a single true drops it; no ignorer keeps it.
            if (!anyIgnorer)
            {
                include = false;
                anyIgnorer = true;
            }
            if (!ignorer->GetIgnoreLayout())
            {
                include = true;
                break;
            }
        }
        if (include)
        {
            m_RectChildren.push_back(rect);
        }
    }
}

void LayoutGroup::CalculateLayoutInputVertical() {}

// Axis 0 writes the x parts and any other value the y parts, so the totals of the two passes do
// not overwrite each other.
void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis)
{
    if (axis == 0)
    {
        m_TotalMin.x = totalMin;
        m_TotalPreferred.x = totalPreferred;
        m_TotalFlexible.x = totalFlexible;
    }
    else
    {
        m_TotalMin.y = totalMin;
        m_TotalPreferred.y = totalPreferred;
        m_TotalFlexible.y = totalFlexible;
    }
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const
{
    const RectTransform* self = GetRectTransform();
    const float padding = static_cast<float>(axis == 0 ? m_Padding.Horizontal() : m_Padding.Vertical());
    const float available = self != nullptr ? (axis == 0 ? self->GetWidth() : self->GetHeight()) : 0.0f;
    // With 300 available, padding 10 + 10 and 200 required, the surplus is 80; an alignment factor
    // of 0.5 then starts the content at 10 + 40 = 50. Content that does not fit makes the surplus
    // negative, and the start moves back before the padding unless the factor is 0.
    const float surplus = available - (requiredSpaceWithoutPadding + padding);
    return static_cast<float>(axis == 0 ? m_Padding.Left : m_Padding.Top) +
           surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float scaleFactor)
{
    if (child == nullptr)
    {
        return;
    }
    const Vector2 sizeDelta = child->GetSizeDelta();
    const Vector2 pivot = child->GetPivot();
    Vector2 position = child->GetAnchoredPosition();
    if (axis == 0)
    {
        // The anchored position places the pivot, not the edge: pos 20, width 100, pivot 0.5 and
        // scale 1 give x = 70.
        position.x = pos + sizeDelta.x * pivot.x * scaleFactor;
    }
    else
    {
        // Here pos counts downwards from the top while y grows upwards, hence the signs: pos 20,
        // height 40 and pivot 0.5 give y = -40.
        position.y = -pos - sizeDelta.y * (1.0f - pivot.y) * scaleFactor;
    }
    child->SetAnchorsSizeAndPosition({0.0f, 1.0f}, {0.0f, 1.0f}, sizeDelta, position);
}

// Also sets the child's size on this axis. The size is stored unscaled; the scale factor enters
// only the pivot offset, so pos 10, size 80, pivot 0.25 and scale 2 give x = 50.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, float scaleFactor)
{
    if (child == nullptr)
    {
        return;
    }
    Vector2 sizeDelta = child->GetSizeDelta();
    const Vector2 pivot = child->GetPivot();
    Vector2 position = child->GetAnchoredPosition();
    if (axis == 0)
    {
        sizeDelta.x = size;
        position.x = pos + size * pivot.x * scaleFactor;
    }
    else
    {
        sizeDelta.y = size;
        position.y = -pos - size * (1.0f - pivot.y) * scaleFactor;
    }
    // Both anchors go to the parent's top-left corner, the point the positions above count from.
    // The other axis passes its size and position on as they were read.
    child->SetAnchorsSizeAndPosition({0.0f, 1.0f}, {0.0f, 1.0f}, sizeDelta, position);
}
} // namespace Engine::UI
