/*
 * Answers what minimum, preferred and flexible size a rectangle asks for, by combining the enabled
 * layout elements on its object. For each property the highest priority with a usable value wins,
 * and equal priorities give the larger value. GetSizes fills all three in one walk over the
 * elements, while the single getters walk once per property through LayoutProperty. The elements
 * must have calculated their input already, as nothing here triggers that.
 */
#include "Engine/UI/LayoutUtility.h"

#include "Engine/GameObject.h"
#include "Engine/UI/ILayoutElement.h"
#include "LayoutCache.h"

#include <algorithm>
#include <climits>

namespace Engine::UI
{
namespace
{
template <class Getter> float LayoutProperty(const RectTransform* rect, Getter getter, float defaultValue)
{
    // A null rectangle gives 0, not the default value.
    if (rect == nullptr)
    {
        return 0.0f;
    }
    const LayoutCache::Scope scope;
    float result = defaultValue;
    // Starts at the lowest int, so a usable value of any higher priority replaces the default,
    // even with a smaller number.
    int maxPriority = INT_MIN;
    for (const LayoutCache::Element& entry : LayoutCache::Elements(rect))
    {
        if (!entry.IsEnabled())
        {
            continue;
        }
        const ILayoutElement* element = entry.Target;
        const int priority = element->GetLayoutPriority();
        if (priority < maxPriority)
        {
            continue;
        }
        const float value = getter(*element);
        // A negative value means "not set" and is passed over before maxPriority changes, so a
        // lower priority can still answer: -1 at priority 1 and 50 at priority 0 give 50.
        if (value < 0.0f)
        {
            continue;
        }
        // A higher priority replaces the result even when its value is smaller: 30 at priority 2
        // beats 80 at priority 0, in whichever order they come.
        if (priority > maxPriority)
        {
            result = value;
            maxPriority = priority;
        }
        else if (value > result)
        {
            result = value;
        }
    }
    return result;
}
} // namespace

void LayoutUtility::GetSizes(const RectTransform* rect, int axis, float& min, float& preferred,
                             float& flexible)
{
    // Set before the null test, so the caller gets zeros for a null rectangle.
    min = 0.0f;
    preferred = 0.0f;
    flexible = 0.0f;
    if (rect == nullptr)
    {
        return;
    }
    const LayoutCache::Scope scope;
    // One pass keeping, per property, the winner by priority (as LayoutProperty does for one).
    int minPriority = INT_MIN;
    // Each property keeps its own best priority, so one element may decide the minimum and another
    // the preferred size.
    int preferredPriority = INT_MIN;
    int flexiblePriority = INT_MIN;
    auto take = [](float value, int priority, float& result, int& best)
    {
        // Both refusals leave the best priority untouched, so an unset value does not block a
        // lower-priority element.
        if (value < 0.0f || priority < best)
        {
            return;
        }
        if (priority > best)
        {
            result = value;
            best = priority;
        }
        else if (value > result)
        {
            result = value;
        }
    };
    for (const LayoutCache::Element& entry : LayoutCache::Elements(rect))
    {
        if (!entry.IsEnabled())
        {
            continue;
        }
        const ILayoutElement* e = entry.Target;
        const int priority = e->GetLayoutPriority();
        if (axis == 0)
        {
            take(e->GetMinWidth(), priority, min, minPriority);
            take(e->GetPreferredWidth(), priority, preferred, preferredPriority);
            take(e->GetFlexibleWidth(), priority, flexible, flexiblePriority);
        }
        else
        {
            take(e->GetMinHeight(), priority, min, minPriority);
            take(e->GetPreferredHeight(), priority, preferred, preferredPriority);
            take(e->GetFlexibleHeight(), priority, flexible, flexiblePriority);
        }
    }
    // Preferred is never below the minimum: 120 and 80 give 120. It has to wait for the loop's
    // end, when both winners are known.
    preferred = std::max(min, preferred);
}

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis)
{
    return axis == 0 ? LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.GetMinWidth(); }, 0.0f)
                     : LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.GetMinHeight(); }, 0.0f);
}

// Picks the minimum and the preferred value separately by priority and returns the larger, which
// matches the preferred size from GetSizes at the cost of two walks.
float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis)
{
    if (axis == 0)
    {
        return std::max(LayoutProperty(
                            rect, [](const ILayoutElement& e) { return e.GetMinWidth(); }, 0.0f),
                        LayoutProperty(
                            rect, [](const ILayoutElement& e) { return e.GetPreferredWidth(); }, 0.0f));
    }
    return std::max(LayoutProperty(
                        rect, [](const ILayoutElement& e) { return e.GetMinHeight(); }, 0.0f),
                    LayoutProperty(
                        rect, [](const ILayoutElement& e) { return e.GetPreferredHeight(); }, 0.0f));
}

// Returned as chosen by priority; neither the minimum nor the preferred size affects it.
float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis)
{
    return axis == 0 ? LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.GetFlexibleWidth(); }, 0.0f)
                     : LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.GetFlexibleHeight(); }, 0.0f);
}
} // namespace Engine::UI
