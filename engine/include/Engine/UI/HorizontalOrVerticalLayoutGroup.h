#pragma once
// HorizontalOrVerticalLayoutGroup: children in a row (horizontal) or a column (vertical), separated by
// m_Spacing. Along the layout axis each child gets lerp(min, preferred) of the space up to the total
// preferred size, then a share of the surplus by its flexible size; across it each child gets the
// inner size clamped to [min, flexible > 0 ? group size : preferred].
// With control-child-size the group sets the children's sizes from their layout sizes; without it
// the children keep their size deltas and only move. Force-expand makes every child's flexible size
// at least 1. Child-scale multiplies a child's sizes by its local scale. Reverse arrangement lays the
// children out last first.

#include "Engine/UI/LayoutGroup.h"

namespace Engine::UI
{
class HorizontalOrVerticalLayoutGroup : public LayoutGroup
{
public:
    float GetSpacing() const { return m_Spacing; }
    void SetSpacing(float spacing);
    bool GetChildForceExpandWidth() const { return m_ChildForceExpandWidth; }
    void SetChildForceExpandWidth(bool value);
    bool GetChildForceExpandHeight() const { return m_ChildForceExpandHeight; }
    void SetChildForceExpandHeight(bool value);
    bool GetChildControlWidth() const { return m_ChildControlWidth; }
    void SetChildControlWidth(bool value);
    bool GetChildControlHeight() const { return m_ChildControlHeight; }
    void SetChildControlHeight(bool value);
    bool GetChildScaleWidth() const { return m_ChildScaleWidth; }
    void SetChildScaleWidth(bool value);
    bool GetChildScaleHeight() const { return m_ChildScaleHeight; }
    void SetChildScaleHeight(bool value);
    bool GetReverseArrangement() const { return m_ReverseArrangement; }
    void SetReverseArrangement(bool value);

    template <class T> static TypeBuilder<T>& RegisterHorizontalOrVerticalFields(TypeBuilder<T>& builder)
    {
        RegisterLayoutGroupFields(builder);
        return builder.Field("m_Spacing", &HorizontalOrVerticalLayoutGroup::m_Spacing)
            .Field("m_ChildForceExpandWidth", &HorizontalOrVerticalLayoutGroup::m_ChildForceExpandWidth)
            .Field("m_ChildForceExpandHeight", &HorizontalOrVerticalLayoutGroup::m_ChildForceExpandHeight)
            .Field("m_ChildControlWidth", &HorizontalOrVerticalLayoutGroup::m_ChildControlWidth)
            .Field("m_ChildControlHeight", &HorizontalOrVerticalLayoutGroup::m_ChildControlHeight)
            .Field("m_ChildScaleWidth", &HorizontalOrVerticalLayoutGroup::m_ChildScaleWidth)
            .Field("m_ChildScaleHeight", &HorizontalOrVerticalLayoutGroup::m_ChildScaleHeight)
            .Field("m_ReverseArrangement", &HorizontalOrVerticalLayoutGroup::m_ReverseArrangement);
    }

protected:
    HorizontalOrVerticalLayoutGroup() = default;

    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

    float m_Spacing = 0.0f;
    bool m_ChildForceExpandWidth = true;
    bool m_ChildForceExpandHeight = true;
    bool m_ChildControlWidth = true;
    bool m_ChildControlHeight = true;
    bool m_ChildScaleWidth = false;
    bool m_ChildScaleHeight = false;
    bool m_ReverseArrangement = false;

private:
    struct ChildSizes
    {
        float Min = 0.0f;
        float Preferred = 0.0f;
        float Flexible = 0.0f;
    };
    void GetChildSizes(const RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;

    // The children's sizes found by the calculation pass of each axis, used by its control pass.
    std::vector<ChildSizes> m_ChildSizes[2];
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup
{
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup
{
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};
} // namespace Engine::UI
