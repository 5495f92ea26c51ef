/*
 * Animates list items by giving each a fraction and laying the strip out again after every change.
 * Enabled ids, fractions and running routines are kept apart, all keyed by instance id, so a
 * closing item can still take up space after it has left the enabled set. Enabling or disabling
 * first stops the item's old routine, then updates the enabled set, and then either jumps to the
 * end value or hands over to a per-frame routine. Reposition reads only the fractions, so they
 * must be written before it is called.
 */
#include "ui/DynamicList.h"

#include "ui/AnimationCurveObject.h"
#include "ui/IDynamicListItem.h"
#include "ui/LayoutSize.h"

#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Time.h"
#include "Engine/UI/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace
{
// Casts across from the item interface to the engine object; a null item or one that is no engine
// object gives the empty id.
Engine::InstanceID IdOf(const IDynamicListItem* item)
{
    const auto* object = dynamic_cast<const Engine::Object*>(item);
    return object != nullptr ? object->GetInstanceID() : Engine::InstanceID{};
}

IDynamicListItem* ItemOf(const Engine::WeakRef<Engine::Component>& ref)
{
    return dynamic_cast<IDynamicListItem*>(ref.Get());
}

// Without a curve the change is immediate: fully open or fully closed.
float CurveLength(const AnimationCurveObject* curve)
{
    // With length 0 the first step already reaches the end value, though on an active list the
    // callback still comes a frame later.
    return curve != nullptr ? curve->Length() : 0.0f;
}

float CurveValue(const AnimationCurveObject* curve, float time, bool opening)
{
    if (curve == nullptr)
    {
        return opening ? 1.0f : 0.0f;
    }
    return curve->Evaluate(time);
}
} // namespace

float DynamicList::GetFraction(const IDynamicListItem* item) const
{
    const auto it = m_Fractions.find(IdOf(item));
    // Nothing is stored under the empty id, so a null item reads as 0 and Reposition can pass one
    // in.
    return it != m_Fractions.end() ? it->second : 0.0f;
}

bool DynamicList::IsItemEnabled(const IDynamicListItem* item) const
{
    const Engine::InstanceID id = IdOf(item);
    return id && std::find(m_EnabledItems.begin(), m_EnabledItems.end(), id) != m_EnabledItems.end();
}

bool DynamicList::IsItemMoving(const IDynamicListItem* item) const
{
    const auto it = m_Coroutines.find(IdOf(item));
    return it != m_Coroutines.end() && it->second.IsRunning();
}

bool DynamicList::IsFirst(const IDynamicListItem* item) const
{
    const Engine::InstanceID id = IdOf(item);
    for (const Engine::WeakRef<Engine::Component>& ref : Items())
    {
        const Engine::InstanceID other = ref.GetInstanceID();
        // The item is compared before the enabled test, so it need not be enabled itself;
        // DisableItem relies on this, asking after the removal. With A, B, C in order and only B
        // enabled, A and B answer true and C false.
        if (other == id)
        {
            return true;
        }
        if (std::find(m_EnabledItems.begin(), m_EnabledItems.end(), other) != m_EnabledItems.end())
        {
            return false;
        }
    }
    const Engine::UI::RectTransform* rect = item != nullptr ? item->RectTransform() : nullptr;
    Engine::Debug::LogError("Item not in list: " +
                            (rect != nullptr ? rect->GetGameObject()->GetName() : "null"));
    return false;
}

bool DynamicList::IsLast(const IDynamicListItem* item) const
{
    const Engine::InstanceID id = IdOf(item);
    const std::vector<Engine::WeakRef<Engine::Component>>& items = Items();
    for (auto it = items.rbegin(); it != items.rend(); ++it)
    {
        const Engine::InstanceID other = it->GetInstanceID();
        if (other == id)
        {
            return true;
        }
        if (std::find(m_EnabledItems.begin(), m_EnabledItems.end(), other) != m_EnabledItems.end())
        {
            return false;
        }
    }
    const Engine::UI::RectTransform* rect = item != nullptr ? item->RectTransform() : nullptr;
    Engine::Debug::LogError("Item not in list: " +
                            (rect != nullptr ? rect->GetGameObject()->GetName() : "null"));
    return false;
}

bool DynamicList::IsAtOpenEnd(const IDynamicListItem* item) const
{
    return FlowsToFirstEnd() ? IsFirst(item) : IsLast(item);
}

void DynamicList::StopRoutine(Engine::InstanceID id)
{
    const auto it = m_Coroutines.find(id);
    if (it != m_Coroutines.end())
    {
        StopCoroutine(it->second);
        m_Coroutines.erase(it);
    }
}

void DynamicList::RemoveEnabled(Engine::InstanceID id)
{
    m_EnabledItems.erase(std::remove(m_EnabledItems.begin(), m_EnabledItems.end(), id), m_EnabledItems.end());
}

void DynamicList::SetInList(IDynamicListItem* item, bool enabled)
{
    const Engine::InstanceID id = IdOf(item);
    if (!id)
    {
        Engine::Debug::LogError("DynamicList " + GetGameObject()->GetName() +
                                ": an item that is no component");
        return;
    }
    // Stopping the routine drops its pending callback; this path calls neither OnIn nor OnOut.
    StopRoutine(id);
    RemoveEnabled(id);
    if (enabled)
    {
        m_EnabledItems.push_back(id);
    }
    m_Fractions[id] = enabled ? 1.0f : 0.0f;
    Reposition();
}

void DynamicList::EnableItem(IDynamicListItem* item)
{
    const Engine::InstanceID id = IdOf(item);
    // A repeated enable is ignored, so an opening already under way is not restarted.
    if (!id || IsItemEnabled(item))
    {
        return;
    }
    StopRoutine(id);
    // The item joins the enabled set before the test below, so a size of 1 means it is the only
    // one.
    m_EnabledItems.push_back(id);
    if (m_EnabledItems.size() == 1 || IsAtOpenEnd(item))
    {
        m_Fractions[id] = 1.0f;
        Reposition();
        item->OnIn();
        return;
    }
    m_Fractions[id] = 0.0f;
    StartMoving(item, true);
}

void DynamicList::DisableItem(IDynamicListItem* item)
{
    const Engine::InstanceID id = IdOf(item);
    if (!id || !IsItemEnabled(item))
    {
        return;
    }
    StopRoutine(id);
    // Removal comes first, so an empty set below means this was the last enabled item.
    RemoveEnabled(id);
    if (m_EnabledItems.empty() || IsAtOpenEnd(item))
    {
        m_Fractions[id] = 0.0f;
        Reposition();
        item->OnOut();
        return;
    }
    StartMoving(item, false);
}

float DynamicList::FrameTime() const
{
    return UsesUnscaledTime() ? Engine::Time::GetUnscaledDeltaTime() : Engine::Time::GetDeltaTime();
}

// Takes the first step in the calling frame, so the strip moves without a frame's delay. With a
// 0.5 s curve and 0.1 s frames, the curve is read at 0.1 here and at 0.2 to 0.5 in Moving, and the
// callback follows one frame after that.
void DynamicList::StartMoving(IDynamicListItem* item, bool opening)
{
    const Engine::InstanceID id = IdOf(item);
    const AnimationCurveObject* curve = opening ? InCurve() : OutCurve();
    const float length = CurveLength(curve);
    // The first step runs now; the routine takes the following ones, a frame apart.
    const float remaining = std::max(length - FrameTime(), 0.0f);
    m_Fractions[id] = CurveValue(curve, length - remaining, opening);
    Reposition();
    if (!IsActiveAndEnabled())
    {
        // No routine can run on an inactive list: finish at once.
        m_Fractions[id] = CurveValue(curve, length, opening);
        Reposition();
        opening ? item->OnIn() : item->OnOut();
        return;
    }
    const Engine::RoutineHandle handle =
        StartCoroutine(Moving(dynamic_cast<Engine::Component*>(item), opening, length, remaining));
    // Moving waits a frame before it does anything else, so it cannot erase this entry before it
    // is stored.
    m_Coroutines[id] = handle;
}

Engine::Coroutine DynamicList::Moving(Engine::WeakRef<Engine::Component> itemRef, bool opening, float length,
                                      float remaining)
{
    // The id is taken up front so the bookkeeping can still be cleared once the item is gone.
    const Engine::InstanceID id = itemRef.GetInstanceID();
    for (;;)
    {
        co_await Engine::NextFrame{};
        if (ItemOf(itemRef) == nullptr)
        {
            m_Coroutines.erase(id);
            co_return;
        }
        // Tested before stepping, so the final layout stands for a frame before the callback.
        if (remaining <= 0.0f)
        {
            break;
        }
        // Clamping at 0 makes the last reading fall exactly on the curve's length, however long
        // the frame was.
        remaining = std::max(remaining - FrameTime(), 0.0f);
        m_Fractions[id] = CurveValue(opening ? InCurve() : OutCurve(), length - remaining, opening);
        Reposition();
    }
    // Erased before the callback, so IsItemMoving is already false inside it and a move started
    // from there keeps its own entry.
    m_Coroutines.erase(id);
    IDynamicListItem* item = ItemOf(itemRef);
    opening ? item->OnIn() : item->OnOut();
}

// Walks the items along a falling offset. With start 0, spacing 4 and sizes 20, 30, 20 at
// fractions 1, 0.5, 1, they land at 0, -24 and -41, and the offset ends at -61.
void DynamicList::Reposition()
{
    Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Of(this);
    if (rect == nullptr)
    {
        return;
    }
    const bool vertical = Vertical();
    const float start = StartOffset();
    const float spacing = Gap();
    float offset = start;
    float gap = 0.0f;
    float last = 0.0f;
    for (const Engine::WeakRef<Engine::Component>& ref : Items())
    {
        IDynamicListItem* item = ItemOf(ref);
        Engine::UI::RectTransform* itemRect = item != nullptr ? item->RectTransform() : nullptr;
        const float p = GetFraction(item);
        // The negated comparison also skips a fraction that is not a number.
        if (itemRect == nullptr || !(p > 0.0f) || !itemRect->GetGameObject()->GetActiveSelf())
        {
            continue;
        }
        if (offset != start)
        {
            // The gap before an item is scaled by the fraction of the item before it.
            gap = last * spacing;
            offset -= gap;
        }
        const Engine::Vector2 position = itemRect->GetAnchoredPosition();
        itemRect->SetAnchoredPosition(vertical ? Engine::Vector2{position.x, offset}
                                               : Engine::Vector2{offset, position.y});
        offset -= p * (vertical ? itemRect->GetHeight() : itemRect->GetWidth());
        last = p;
    }
    if (last > 0.0f && last < 1.0f)
    {
        // Swaps the full gap before the last item for one scaled by its own fraction, so the size
        // shrinks smoothly to that of the items before it. Sizes 20 and 30 at fractions 1 and 0.5
        // with spacing 4 end at -39, corrected to 4 - 39 - 2 = -37.
        offset = gap + offset - last * spacing;
    }
    // The offset runs negative, hence the absolute value.
    const float size = std::fabs(offset) + EndOffset();
    if (vertical)
    {
        LayoutSize::SetHeight(rect, size);
    }
    else
    {
        LayoutSize::SetWidth(rect, size);
    }
}
