#pragma once

// IDynamicListItem: a widget shown in a DynamicVerticalList or DynamicHorizontalList. The list opens
// the item's space before the item's entrance and closes it after the item's exit, and tells the item
// when each is done. Items are components (the lists keep them by their engine object).

namespace Engine::UI
{
class RectTransform;
}

class IDynamicListItem
{
public:
    virtual ~IDynamicListItem() = default;

    // The item's rectangle, placed and measured by the list.
    virtual Engine::UI::RectTransform* RectTransform() const = 0;
    // The list has finished opening the item's space.
    virtual void OnIn() = 0;
    // The list has finished closing it.
    virtual void OnOut() = 0;
};
