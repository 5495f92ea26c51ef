#pragma once

// DynamicHorizontalList: a row of HUD widgets that open and close their space as they are shown and
// hidden (see DynamicList for the rules). The running x starts at m_LeftBuffer and moves leftward;
// m_FlowRight makes the first end of the item order (the right end) the open end, otherwise the last
// end (the left end). Items keep their y.

#include "ui/DynamicList.h"

#include "Engine/WeakRef.h"

#include <vector>

class AnimationCurveObject;

class DynamicHorizontalList final : public DynamicList
{
public:
    float RightBuffer() const { return m_RightBuffer; }
    float EndBuffer() const { return m_RightBuffer; }
    float LeftBuffer() const { return m_LeftBuffer; }
    float StartBuffer() const { return m_LeftBuffer; }
    float Spacing() const { return m_Spacing; }
    // The item's fraction.
    float GetWidthPercent(const IDynamicListItem* item) const { return GetFraction(item); }
    bool IsRight(const IDynamicListItem* item) const { return IsFirst(item); }
    bool IsLeft(const IDynamicListItem* item) const { return IsLast(item); }

    // Registers the component type "DynamicHorizontalList" and its fields for scene and prefab files.
    static void RegisterType();

    bool m_FlowRight = false;
    float m_RightBuffer = 0.0f;
    float m_LeftBuffer = 0.0f;
    float m_Spacing = 0.0f;
    Engine::WeakRef<AnimationCurveObject> m_InCurve;
    Engine::WeakRef<AnimationCurveObject> m_OutCurve;
    bool m_UnscaledTime = false;
    // Every item the list can show, in layout order; each implements IDynamicListItem.
    std::vector<Engine::WeakRef<Engine::Component>> m_ListItems;

protected:
    bool Vertical() const override { return false; }
    bool FlowsToFirstEnd() const override { return m_FlowRight; }
    float StartOffset() const override { return m_LeftBuffer; }
    float EndOffset() const override { return m_RightBuffer; }
    float Gap() const override { return m_Spacing; }
    const AnimationCurveObject* InCurve() const override;
    const AnimationCurveObject* OutCurve() const override;
    bool UsesUnscaledTime() const override { return m_UnscaledTime; }
    const std::vector<Engine::WeakRef<Engine::Component>>& Items() const override { return m_ListItems; }
};
