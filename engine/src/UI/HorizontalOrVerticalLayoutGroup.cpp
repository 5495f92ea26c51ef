/*
 * Arranges children in a single row or column. CalcAlongAxis gathers the children's sizes into
 * m_ChildSizes and reports the group's totals; SetChildrenAlongAxis later reads both back to place
 * the children. Either method serves both axes and both kinds of group: isVertical and axis
 * together tell whether it works along the line, where sizes add up, or across it, where each
 * child is fitted on its own. The horizontal and vertical classes merely choose these arguments.
 * For a given axis, calculation should come before layout, as the totals are read from it.
 */
#include "Engine/UI/HorizontalOrVerticalLayoutGroup.h"

#include "Engine/Mathf.h"
#include "Engine/Transform.h"
#include "Engine/UI/LayoutUtility.h"
#include "Engine/UI/RectTransform.h"

#include <algorithm>

namespace Engine::UI
{
namespace
{
float ScaleOn(Vector3 v, int axis)
{
    return axis == 0 ? v.x : v.y;
}
} // namespace

// The setters here mark the layout dirty on each call, even when the value stays the same.
void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing)
{
    m_Spacing = spacing;
    SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth(bool value)
{
    m_ChildForceExpandWidth = value;
    SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight(bool value)
{
    m_ChildForceExpandHeight = value;
    SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlWidth(bool value)
{
    m_ChildControlWidth = value;
    SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlHeight(bool value)
{
    m_ChildControlHeight = value;
    SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildScaleWidth(bool value)
{
    m_ChildScaleWidth = value;
    SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildScaleHeight(bool value)
{
    m_ChildScaleHeight = value;
    SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetReverseArrangement(bool value)
{
    m_ReverseArrangement = value;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform* child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const
{
    // A child whose size is not controlled reports its current size as both minimum and preferred,
    // so it can neither shrink nor grow towards a preference.
    if (!controlSize)
    {
        min = axis == 0 ? child->GetSizeDelta().x : child->GetSizeDelta().y;
        preferred = min;
        flexible = 0.0f;
    }
    else
    {
        LayoutUtility::GetSizes(child, axis, min, preferred, flexible);
    }
    if (forceExpand)
    {
        // Applies to uncontrolled children too: their slot then takes a share of spare room, while
        // the child keeps its own size inside it.
        flexible = std::max(flexible, 1.0f);
    }
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical)
{
    const float padding = static_cast<float>(axis == 0 ? m_Padding.Horizontal() : m_Padding.Vertical());
    const bool controlSize = axis == 0 ? m_ChildControlWidth : m_ChildControlHeight;
    const bool useScale = axis == 0 ? m_ChildScaleWidth : m_ChildScaleHeight;
    const bool forceExpand = axis == 0 ? m_ChildForceExpandWidth : m_ChildForceExpandHeight;
    // Across the layout axis the largest child decides; along it the children add up.
    const bool acrossAxis = isVertical != (axis == 1);
    float totalMin = padding;
    float totalPreferred = padding;
    float totalFlexible = 0.0f;
    std::vector<ChildSizes>& sizes = m_ChildSizes[axis];
    sizes.clear();
    for (const RectTransform* child : m_RectChildren)
    {
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        // Stored before scaling, because SetChildrenAlongAxis applies the scale itself; storing
        // scaled values would apply it twice.
        sizes.push_back({min, preferred, flexible});
        if (useScale)
        {
            const float scale = ScaleOn(child->GetTransform()->GetLocalScale(), axis);
            min *= scale;
            preferred *= scale;
            flexible *= scale;
        }
        if (acrossAxis)
        {
            // Padding is added to the child before comparing, as the total already starts with it.
            // With padding 20 and children of 50 and 80 the result is 100.
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        }
        else
        {
            totalMin += min + m_Spacing;
            totalPreferred += preferred + m_Spacing;
            totalFlexible += flexible;
        }
    }
    if (!acrossAxis && !m_RectChildren.empty())
    {
        // The loop adds spacing after the last child as well, and this takes it back. Padding 10,
        // spacing 5 and three children of 50 give 10 + 3 * 55 - 5 = 170. An empty group has
        // nothing to take back.
        totalMin -= m_Spacing;
        totalPreferred -= m_Spacing;
    }
    // Keeps preferred from falling below minimum, so the interpolation range in
    // SetChildrenAlongAxis is never negative.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical)
{
    const RectTransform* self = GetRectTransform();
    if (self == nullptr)
    {
        return;
    }
    const float size = axis == 0 ? self->GetWidth() : self->GetHeight();
    const bool controlSize = axis == 0 ? m_ChildControlWidth : m_ChildControlHeight;
    const bool useScale = axis == 0 ? m_ChildScaleWidth : m_ChildScaleHeight;
    const bool forceExpand = axis == 0 ? m_ChildForceExpandWidth : m_ChildForceExpandHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool acrossAxis = isVertical != (axis == 1);
    const float padding = static_cast<float>(axis == 0 ? m_Padding.Horizontal() : m_Padding.Vertical());

    const std::size_t count = m_RectChildren.size();
    // The sizes the calculation pass found; computed afresh when it did not run for these children.
    const bool known = m_ChildSizes[axis].size() == count;
    auto sizesOf = [&](std::size_t index, float& min, float& preferred, float& flexible)
    {
        if (known)
        {
            const ChildSizes& s = m_ChildSizes[axis][index];
            min = s.Min;
            preferred = s.Preferred;
            flexible = s.Flexible;
        }
        else
        {
            GetChildSizes(m_RectChildren[index], axis, controlSize, forceExpand, min, preferred, flexible);
        }
    };
    // Reversal changes the order in which children take their places, not m_RectChildren itself.
    // Since step stays below count, the subtraction can't wrap around.
    auto indexAt = [&](std::size_t step) { return m_ReverseArrangement ? count - 1 - step : step; };

    if (acrossAxis)
    {
        const float innerSize = size - padding;
        for (std::size_t step = 0; step < count; ++step)
        {
            const std::size_t index = indexAt(step);
            RectTransform* child = m_RectChildren[index];
            float min = 0.0f;
            float preferred = 0.0f;
            float flexible = 0.0f;
            sizesOf(index, min, preferred, flexible);
            const float scale = useScale ? ScaleOn(child->GetTransform()->GetLocalScale(), axis) : 1.0f;
            // A child with flexible size may fill the inner space, others stop at their preferred
            // size. With size 200 and padding 20, a child of minimum 50 and preferred 120 gets
            // 120, or 180 if flexible. A minimum above 180 wins and runs into the padding.
            const float required = Mathf::Clamp(innerSize, min, flexible > 0.0f ? size : preferred);
            const float start = GetStartOffset(axis, required * scale);
            if (controlSize)
            {
                SetChildAlongAxis(child, axis, start, required, scale);
            }
            else
            {
                const float own = axis == 0 ? child->GetSizeDelta().x : child->GetSizeDelta().y;
                // Places the unresized child within its slot: a width of 80 in a slot of 180 at
                // alignment 0.5 is shifted by 50.
                SetChildAlongAxis(child, axis, start + (required - own) * alignment, scale);
            }
        }
        return;
    }

    float pos = static_cast<float>(axis == 0 ? m_Padding.Left : m_Padding.Top);
    float flexibleMultiplier = 0.0f;
    const float totalPreferred = GetTotalPreferredSize(axis);
    const float totalMin = GetTotalMinSize(axis);
    const float totalFlexible = GetTotalFlexibleSize(axis);
    const float surplus = size - totalPreferred;
    if (surplus > 0.0f)
    {
        if (totalFlexible == 0.0f)
        {
            // Nobody takes the surplus, so the children are aligned as one block. Padding is left
            // out of the size handed over, as the total includes it.
            pos = GetStartOffset(axis, totalPreferred - padding);
        }
        else if (totalFlexible > 0.0f)
        {
            // Spare room per unit of flexible size: a surplus of 100 over a total of 2 gives 50,
            // so a child with flexible 1 grows by 50.
            flexibleMultiplier = surplus / totalFlexible;
        }
    }
    // How far the group has got from minimum to preferred size. With totals of 200 and 400 and a
    // size of 300 it is 0.5, so a child between 40 and 80 gets 60. Equal totals would divide by
    // zero and use 0 instead.
    const float minMaxLerp =
        totalMin != totalPreferred ? Mathf::Clamp01((size - totalMin) / (totalPreferred - totalMin)) : 0.0f;
    for (std::size_t step = 0; step < count; ++step)
    {
        const std::size_t index = indexAt(step);
        RectTransform* child = m_RectChildren[index];
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
        sizesOf(index, min, preferred, flexible);
        const float scale = useScale ? ScaleOn(child->GetTransform()->GetLocalScale(), axis) : 1.0f;
        float childSize = min + (preferred - min) * minMaxLerp;
        // Adds something just when there is a surplus; the factor above is then already 1, so
        // growth starts from the preferred size.
        childSize += flexible * flexibleMultiplier;
        if (controlSize)
        {
            SetChildAlongAxis(child, axis, pos, childSize, scale);
        }
        else
        {
            const float own = axis == 0 ? child->GetSizeDelta().x : child->GetSizeDelta().y;
            SetChildAlongAxis(child, axis, pos + (childSize - own) * alignment, scale);
        }
        // Advances by the scaled slot, not by the child's own size, so an uncontrolled child
        // smaller than its slot still leaves the next one in the right place.
        pos += childSize * scale + m_Spacing;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal()
{
    // The base class's pass runs in this calculation and not in the vertical one, so the
    // horizontal calculation has to come first.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical()
{
    // For a row this is the cross axis: the tallest child sets the height.
    CalcAlongAxis(1, false);
}
void HorizontalLayoutGroup::SetLayoutHorizontal()
{
    SetChildrenAlongAxis(0, false);
}
void HorizontalLayoutGroup::SetLayoutVertical()
{
    SetChildrenAlongAxis(1, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal()
{
    LayoutGroup::CalculateLayoutInputHorizontal();
    // For a column the width is the cross axis, so the widest child decides it and spacing plays
    // no part.
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical()
{
    CalcAlongAxis(1, true);
}
void VerticalLayoutGroup::SetLayoutHorizontal()
{
    SetChildrenAlongAxis(0, true);
}
void VerticalLayoutGroup::SetLayoutVertical()
{
    SetChildrenAlongAxis(1, true);
}
} // namespace Engine::UI
