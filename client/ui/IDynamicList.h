#pragma once

// IDynamicList: what an item asks of the dynamic list that owns it.
//
//   list->EnableItem(item);          // open its space along the in curve, then item->OnIn()
//   list->DisableItem(item);         // close it along the out curve, then item->OnOut()
//   list->SetInList(item, true);     // at once, without animation or callbacks

class IDynamicListItem;

class IDynamicList
{
public:
    virtual ~IDynamicList() = default;

    virtual void SetInList(IDynamicListItem* item, bool enabled) = 0;
    virtual void EnableItem(IDynamicListItem* item) = 0;
    virtual void DisableItem(IDynamicListItem* item) = 0;
};
