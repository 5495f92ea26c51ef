#pragma once

// DynamicList: the shared machinery of DynamicVerticalList and DynamicHorizontalList, a strip of HUD
// widgets that appear and disappear at run time. Showing an item first opens a gap for it (its
// fraction of the strip rises along the in curve), then the item plays its entrance (OnIn); hiding an
// item closes the gap along the out curve after the item's exit, then OnOut. Neighbours slide instead
// of jumping.
//
// Item states: out (not enabled, fraction 0), opening (enabled, fraction rising), in (enabled, 1),
// closing (not enabled, fraction falling). Showing the only enabled item, or one at the open end
// (the first end of the item order when the list flows to it, else the last end), is instant, and
// so is hiding the last enabled item or one at the open end. A newer open or close replaces a running
// one without the older one's callback. The curves give the fraction over time in seconds; the time
// of a curve's last key is its length. Each step lays the whole list out once.
//
// Layout (along the axis; the vertical list moves down, the horizontal list leftward): the running
// offset starts at the start buffer; each counted item (fraction above 0 and its own object active)
// is placed there after a gap of (previous item's fraction x spacing) once the offset has left the
// start buffer, and the offset moves by fraction x the item's size. When the last counted item is
// still opening or closing, the gap before it counts at its own fraction. The list's size becomes
// |offset| + end buffer. Hidden items keep their old positions.

#include "ui/IDynamicList.h"

#include "Engine/Behaviour.h"
#include "Engine/Coroutine.h"
#include "Engine/InstanceID.h"
#include "Engine/WeakRef.h"

#include <unordered_map>
#include <vector>

class AnimationCurveObject;

class DynamicList : public Engine::Behaviour, public IDynamicList
{
public:
    void SetInList(IDynamicListItem* item, bool enabled) override;
    void EnableItem(IDynamicListItem* item) override;
    void DisableItem(IDynamicListItem* item) override;
    // Lays the items out by their fractions and resizes the list.
    void Reposition();

    // The item's fraction (0 hidden, 1 fully shown; 0 when it has none).
    float GetFraction(const IDynamicListItem* item) const;
    // Whether the item is among the enabled items (opening or in).
    bool IsItemEnabled(const IDynamicListItem* item) const;
    // Whether an open or close routine runs for the item.
    bool IsItemMoving(const IDynamicListItem* item) const;
    // Whether the item is at the first (top, right) or the last (bottom, left) end of the enabled
    // items; an item whose walk meets neither itself nor an enabled item is reported and answers false.
    bool IsFirst(const IDynamicListItem* item) const;
    bool IsLast(const IDynamicListItem* item) const;

protected:
    DynamicList() = default;

    // The twin's fields.
    virtual bool Vertical() const = 0;
    virtual bool FlowsToFirstEnd() const = 0;
    virtual float StartOffset() const = 0;
    virtual float EndOffset() const = 0;
    virtual float Gap() const = 0;
    virtual const AnimationCurveObject* InCurve() const = 0;
    virtual const AnimationCurveObject* OutCurve() const = 0;
    virtual bool UsesUnscaledTime() const = 0;
    virtual const std::vector<Engine::WeakRef<Engine::Component>>& Items() const = 0;

private:
    bool IsAtOpenEnd(const IDynamicListItem* item) const;
    void StopRoutine(Engine::InstanceID id);
    void StartMoving(IDynamicListItem* item, bool opening);
    Engine::Coroutine Moving(Engine::WeakRef<Engine::Component> item, bool opening, float length,
                             float remaining);
    float FrameTime() const;
    void RemoveEnabled(Engine::InstanceID id);

    std::vector<Engine::InstanceID> m_EnabledItems;
    std::unordered_map<Engine::InstanceID, float> m_Fractions;
    std::unordered_map<Engine::InstanceID, Engine::RoutineHandle> m_Coroutines;
};
