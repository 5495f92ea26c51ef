#pragma once

// HorizontalList: lines the active children of its rectangle up from left to right and sizes its
// width to fit. It lays out only when Reposition is called.
//
//   list->Reposition();
//
// x starts at m_LeftBuffer; each counted child (its own active flag) is placed at (x, 0) (its y is
// reset), one m_Spacing after the previous one once x has left the left buffer, and x moves right by
// the child's width. The list's width becomes |x| + m_RightBuffer. Inactive children keep their
// positions.

#include "ui/IElementList.h"

#include "Engine/Behaviour.h"

class HorizontalList final : public Engine::Behaviour, public IElementList
{
public:
    float LeftBuffer() const { return m_LeftBuffer; }
    float RightBuffer() const { return m_RightBuffer; }
    // The list rectangle's width.
    float Width() const;

    float StartBuffer() const override { return m_LeftBuffer; }
    float EndBuffer() const override { return m_RightBuffer; }
    float Spacing() const override { return m_Spacing; }
    float Size() const override { return Width(); }
    void Reposition() override;

    // Registers the component type "HorizontalList" and its fields for scene and prefab files.
    static void RegisterType();

    float m_LeftBuffer = 0.0f;
    float m_RightBuffer = 0.0f;
    float m_Spacing = 0.0f;
};
