#include "Engine/UI/LayoutUtility.h"

#include "LayoutCache.h"
#include "Engine/GameObject.h"
#include "Engine/UI/ILayoutElement.h"

#include <algorithm>
#include <climits>

namespace Engine::UI
{
namespace
{
template <class Getter> float LayoutProperty(const RectTransform* rect, Getter getter, float defaultValue)
{
    if (rect == nullptr)
    {
        return 0.0f;
    }
    const LayoutCache::Scope scope;
    float result = defaultValue;
    int maxPriority = INT_MIN;
    for (ILayoutElement* element : LayoutCache::Elements(rect))
    {
        if (const auto* behaviour = dynamic_cast<const Behaviour*>(element);
            behaviour != nullptr && !behaviour->IsActiveAndEnabled())
        {
            continue;
        }
        const int priority = element->GetLayoutPriority();
        if (priority < maxPriority)
        {
            continue;
        }
        const float value = getter(*element);
        if (value < 0.0f)
        {
            continue;
        }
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

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis)
{
    return axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.GetMinWidth(); }, 0.0f)
                     : LayoutProperty(rect, [](const ILayoutElement& e) { return e.GetMinHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis)
{
    if (axis == 0)
    {
        return std::max(LayoutProperty(rect, [](const ILayoutElement& e) { return e.GetMinWidth(); }, 0.0f),
                        LayoutProperty(rect, [](const ILayoutElement& e) { return e.GetPreferredWidth(); }, 0.0f));
    }
    return std::max(LayoutProperty(rect, [](const ILayoutElement& e) { return e.GetMinHeight(); }, 0.0f),
                    LayoutProperty(rect, [](const ILayoutElement& e) { return e.GetPreferredHeight(); }, 0.0f));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis)
{
    return axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.GetFlexibleWidth(); }, 0.0f)
                     : LayoutProperty(rect, [](const ILayoutElement& e) { return e.GetFlexibleHeight(); }, 0.0f);
}
} // namespace Engine::UI
