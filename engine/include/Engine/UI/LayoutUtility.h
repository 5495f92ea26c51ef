#pragma once
// LayoutUtility: the min, preferred and flexible sizes of a UI object from the layout elements on it
// (LayoutElement, layout groups, images, texts). Among enabled elements, the highest layout priority
// that sets a value (0 or more) wins; equal priorities take the largest value. Unset values read as
// 0; a preferred size is never below the min size.
//
//   float h = Engine::UI::LayoutUtility::GetPreferredHeight(rt);

#include "Engine/UI/RectTransform.h"

namespace Engine::UI
{
class LayoutUtility
{
public:
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    // The three sizes along the axis in one pass over the object's elements.
    static void GetSizes(const RectTransform* rect, int axis, float& min, float& preferred, float& flexible);
    static float GetMinWidth(const RectTransform* rect) { return GetMinSize(rect, 0); }
    static float GetPreferredWidth(const RectTransform* rect) { return GetPreferredSize(rect, 0); }
    static float GetFlexibleWidth(const RectTransform* rect) { return GetFlexibleSize(rect, 0); }
    static float GetMinHeight(const RectTransform* rect) { return GetMinSize(rect, 1); }
    static float GetPreferredHeight(const RectTransform* rect) { return GetPreferredSize(rect, 1); }
    static float GetFlexibleHeight(const RectTransform* rect) { return GetFlexibleSize(rect, 1); }
};
} // namespace Engine::UI
