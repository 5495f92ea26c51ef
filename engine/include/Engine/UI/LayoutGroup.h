#pragma once
// LayoutGroup: the base of the layout groups. It lays out its active children that have a
// RectTransform and are not ignored by a LayoutElement (children in sibling order), inside its padding,
// aligned by m_ChildAlignment where they do not fill the space. It is also a layout element whose
// sizes are the sizes its children need (priority 0). Changing a setting marks the layout for rebuild
// at the next canvas update.
//
// A derived group registers the shared fields with RegisterLayoutGroupFields.

#include "Engine/Behaviour.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/UI/ILayoutElement.h"
#include "Engine/UI/RectOffset.h"
#include "Engine/UI/TextAnchor.h"
#include "Engine/Vector2.h"

#include <vector>

namespace Engine::UI
{
class RectTransform;

class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutGroup
{
public:
    RectOffset GetPadding() const { return m_Padding; }
    void SetPadding(RectOffset padding);
    TextAnchor GetChildAlignment() const { return m_ChildAlignment; }
    void SetChildAlignment(TextAnchor alignment);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    float GetMinWidth() const override { return m_TotalMin.x; }
    float GetPreferredWidth() const override { return m_TotalPreferred.x; }
    float GetFlexibleWidth() const override { return m_TotalFlexible.x; }
    float GetMinHeight() const override { return m_TotalMin.y; }
    float GetPreferredHeight() const override { return m_TotalPreferred.y; }
    float GetFlexibleHeight() const override { return m_TotalFlexible.y; }
    int GetLayoutPriority() const override { return 0; }

    // The children laid out at the last horizontal pass.
    const std::vector<RectTransform*>& GetRectChildren() const { return m_RectChildren; }

    template <class T> static TypeBuilder<T>& RegisterLayoutGroupFields(TypeBuilder<T>& builder)
    {
        return builder.Field("m_Padding", &LayoutGroup::m_Padding)
            .Field("m_ChildAlignment", &LayoutGroup::m_ChildAlignment);
    }

protected:
    LayoutGroup() = default;

    void OnEnable() override;
    void OnDisable() override;

    RectTransform* GetRectTransform() const;
    // Marks this group's layout for rebuild.
    void SetDirty();
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    // Where content of the given size starts along the axis, after padding and alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const { return AlignmentOnAxis(m_ChildAlignment, axis); }
    // Anchors the child to the group's top-left corner and places it along the axis (pos from the
    // left or top edge), with or without setting its size; scaleFactor is the child's scale on the axis.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float scaleFactor = 1.0f);
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, float scaleFactor);
    float GetTotalMinSize(int axis) const { return axis == 0 ? m_TotalMin.x : m_TotalMin.y; }
    float GetTotalPreferredSize(int axis) const
    {
        return axis == 0 ? m_TotalPreferred.x : m_TotalPreferred.y;
    }
    float GetTotalFlexibleSize(int axis) const { return axis == 0 ? m_TotalFlexible.x : m_TotalFlexible.y; }

    RectOffset m_Padding;
    TextAnchor m_ChildAlignment = TextAnchor::UpperLeft;
    std::vector<RectTransform*> m_RectChildren;

private:
    Vector2 m_TotalMin;
    Vector2 m_TotalPreferred;
    Vector2 m_TotalFlexible;
};
} // namespace Engine::UI
