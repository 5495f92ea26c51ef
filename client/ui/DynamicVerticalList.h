#pragma once

// DynamicVerticalList: a column of HUD widgets that open and close their space as they are shown and
// hidden (see DynamicList for the rules). The running y starts at m_TopBuffer and moves down;
// m_FlowUp makes the top end the open end (items shown there appear at once), otherwise the bottom.
//
//   item->Enable(true);   // a DynamicListItem: the list opens its space, then the item plays its entrance

#include "ui/DynamicList.h"

#include "Engine/WeakRef.h"

#include <vector>

class AnimationCurveObject;

class DynamicVerticalList final : public DynamicList
{
public:
    float TopBuffer() const { return m_TopBuffer; }
    float StartBuffer() const { return m_TopBuffer; }
    float BottomBuffer() const { return m_BottomBuffer; }
    float EndBuffer() const { return m_BottomBuffer; }
    float Spacing() const { return m_Spacing; }
    // The item's fraction.
    float GetHeightPercent(const IDynamicListItem* item) const { return GetFraction(item); }
    bool IsTop(const IDynamicListItem* item) const { return IsFirst(item); }
    bool IsBottom(const IDynamicListItem* item) const { return IsLast(item); }

    // Registers the component type "DynamicVerticalList" and its fields for scene and prefab files.
    static void RegisterType();

    bool m_FlowUp = false;
    float m_TopBuffer = 0.0f;
    float m_BottomBuffer = 0.0f;
    float m_Spacing = 0.0f;
    Engine::WeakRef<AnimationCurveObject> m_InCurve;
    Engine::WeakRef<AnimationCurveObject> m_OutCurve;
    bool m_UnscaledTime = false;
    // Every item the list can show, in layout order; each implements IDynamicListItem.
    std::vector<Engine::WeakRef<Engine::Component>> m_Items;

protected:
    bool Vertical() const override { return true; }
    bool FlowsToFirstEnd() const override { return m_FlowUp; }
    float StartOffset() const override { return m_TopBuffer; }
    float EndOffset() const override { return m_BottomBuffer; }
    float Gap() const override { return m_Spacing; }
    const AnimationCurveObject* InCurve() const override;
    const AnimationCurveObject* OutCurve() const override;
    bool UsesUnscaledTime() const override { return m_UnscaledTime; }
    const std::vector<Engine::WeakRef<Engine::Component>>& Items() const override { return m_Items; }
};
