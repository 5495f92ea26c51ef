/*
 * Stores the layout sizes, priority and ignore flag that one object reports, and asks for a new
 * layout whenever one of them is written. The setters and OnEnable go through Changed, which marks
 * the object's rectangle only while the component is active and no rebuild is running. Values are
 * stored as given, negative ones included.
 */
#include "Engine/UI/LayoutElement.h"

#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/RectTransform.h"

namespace Engine::UI
{
void LayoutElement::Changed()
{
    if (IsActiveAndEnabled() && !LayoutRebuilder::IsRebuildingLayout())
    {
        if (RectTransform* rect = RectTransform::Of(GetGameObject()))
        {
            LayoutRebuilder::MarkLayoutForRebuild(rect);
        }
    }
}

void LayoutElement::SetIgnoreLayout(bool ignore)
{
    m_IgnoreLayout = ignore;
    Changed();
}
void LayoutElement::SetMinWidth(float value)
{
    m_MinWidth = value;
    Changed();
}
void LayoutElement::SetMinHeight(float value)
{
    m_MinHeight = value;
    Changed();
}
void LayoutElement::SetPreferredWidth(float value)
{
    m_PreferredWidth = value;
    Changed();
}
void LayoutElement::SetPreferredHeight(float value)
{
    m_PreferredHeight = value;
    Changed();
}
void LayoutElement::SetFlexibleWidth(float value)
{
    m_FlexibleWidth = value;
    Changed();
}
void LayoutElement::SetFlexibleHeight(float value)
{
    m_FlexibleHeight = value;
    Changed();
}
void LayoutElement::SetLayoutPriority(int priority)
{
    m_LayoutPriority = priority;
    Changed();
}

void LayoutElement::OnEnable()
{
    Changed();
}

// Does not go through Changed, whose enabled test could drop the mark here; the rectangle needs a
// new layout precisely because this component no longer counts.
void LayoutElement::OnDisable()
{
    if (!LayoutRebuilder::IsRebuildingLayout())
    {
        if (RectTransform* rect = RectTransform::Of(GetGameObject()))
        {
            LayoutRebuilder::MarkLayoutForRebuild(rect);
        }
    }
}
} // namespace Engine::UI
