/*
 * Resizes the object's rectangle to its minimum or preferred layout size, with a separate mode for
 * each axis. Changing a mode, enabling or disabling only queues a layout rebuild; the sizing
 * itself happens in SetLayoutHorizontal and SetLayoutVertical.
 */
#include "Engine/UI/ContentSizeFitter.h"

#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/LayoutUtility.h"
#include "Engine/UI/RectTransform.h"

namespace Engine::UI
{
void ContentSizeFitter::SetDirty()
{
    // Nothing is queued while a rebuild runs, so a change made during the pass does not ask for
    // another one.
    if (!IsActiveAndEnabled() || LayoutRebuilder::IsRebuildingLayout())
    {
        return;
    }
    if (RectTransform* rect = RectTransform::Of(GetGameObject()))
    {
        LayoutRebuilder::MarkLayoutForRebuild(rect);
    }
}

void ContentSizeFitter::SetHorizontalFit(FitMode mode)
{
    m_HorizontalFit = mode;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode)
{
    m_VerticalFit = mode;
    SetDirty();
}

void ContentSizeFitter::FitAlongAxis(int axis)
{
    const FitMode mode = axis == 0 ? m_HorizontalFit : m_VerticalFit;
    RectTransform* rect = RectTransform::Of(GetGameObject());
    if (mode == FitMode::Unconstrained || rect == nullptr)
    {
        return;
    }
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis)
                                                : LayoutUtility::GetPreferredSize(rect, axis);
    rect->SetSizeWithCurrentAnchors(
        axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

void ContentSizeFitter::SetLayoutHorizontal()
{
    FitAlongAxis(0);
}

void ContentSizeFitter::SetLayoutVertical()
{
    FitAlongAxis(1);
}

void ContentSizeFitter::OnEnable()
{
    SetDirty();
}

void ContentSizeFitter::OnDisable()
{
    // Unlike SetDirty, this does not ask IsActiveAndEnabled, so the rebuild is queued even if the
    // component already counts as disabled.
    if (!LayoutRebuilder::IsRebuildingLayout())
    {
        if (RectTransform* rect = RectTransform::Of(GetGameObject()))
        {
            LayoutRebuilder::MarkLayoutForRebuild(rect);
        }
    }
}
} // namespace Engine::UI
