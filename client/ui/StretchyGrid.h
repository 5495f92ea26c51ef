#pragma once

// StretchyGrid: places the active children of its rectangle in m_Width columns that share the grid's
// width, and sizes its height to fit. It lays out only when Reposition is called. Positions are
// measured from an anchor at the top centre of the grid.
//
//   grid->ColCount(3);
//   grid->Reposition();
//
// Column w = grid width / m_Width; row pitch = the first child's height h (sibling 0) plus
// m_CellSpacing. Each counted child goes to (ax + col w - w m_Width / 2, row h - ay + row
// m_CellSpacing), rows counting 0, -1, ..., and gets the width w - m_CellSpacing (its height kept).
// Height: m_TopBuffer + |(row - 1) h| + m_BottomBuffer + |row m_CellSpacing|; without children
// m_TopBuffer + m_BottomBuffer. The top buffer enters the height, not the positions.
// m_CellDimensions is not used. Fewer than 1 column is reported once and laid out as one.

#include "ui/VerticalGrid.h"

#include "Engine/Behaviour.h"
#include "Engine/Vector2.h"

#include <cstdint>

class StretchyGrid final : public Engine::Behaviour
{
public:
    // The same alignments as the vertical grid.
    using VerticalAllignment = VerticalGrid::VerticalAllignment;
    using HorizontalAllignment = VerticalGrid::HorizontalAllignment;

    void Reposition();
    float Height() const;
    std::int32_t ColCount() const { return m_Width; }
    void ColCount(std::int32_t columns) { m_Width = columns; }

    // Registers the component type "StretchyGrid" and its fields for scene and prefab files.
    static void RegisterType();

    VerticalAllignment m_VerticalAllignment = VerticalAllignment::Center;
    HorizontalAllignment m_HorizontalAllignment = HorizontalAllignment::Center;
    Engine::Vector2 m_CellDimensions;
    std::int32_t m_Width = 1;
    float m_CellSpacing = 1.0f;
    float m_TopBuffer = 0.0f;
    float m_BottomBuffer = 0.0f;

private:
    bool m_Reported = false;
};
