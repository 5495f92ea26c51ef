#pragma once

// VerticalList: stacks the active children of its rectangle downwards and sizes its height to fit.
// It lays out only when Reposition is called (after the screen changed content or visibility).
//
//   list->Reposition();
//
// y starts at m_TopBuffer; each counted child (its own active flag; parents are not consulted) is
// placed at (its own x, y), one m_Spacing below the previous one once y has left the top buffer, and
// y moves down by the child's height. The list's height becomes |y| + m_BottomBuffer. Inactive
// children keep their positions. Positions are anchored positions in the list's units.

#include "ui/IElementList.h"

#include "Engine/Behaviour.h"

class VerticalList final : public Engine::Behaviour, public IElementList
{
public:
    float TopBuffer() const { return m_TopBuffer; }
    float BottomBuffer() const { return m_BottomBuffer; }
    // The list rectangle's height.
    float Height() const;

    float StartBuffer() const override { return m_TopBuffer; }
    float EndBuffer() const override { return m_BottomBuffer; }
    float Spacing() const override { return m_Spacing; }
    float Size() const override { return Height(); }
    void Reposition() override;

    // Registers the component type "VerticalList" and its fields for scene and prefab files.
    static void RegisterType();

    float m_TopBuffer = 0.0f;
    float m_BottomBuffer = 0.0f;
    float m_Spacing = 0.0f;
};
