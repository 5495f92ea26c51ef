#pragma once

// VerticalGrid: places the active children of its rectangle in rows of cells, left to right and then
// downwards, and sizes its height to fit. It lays out only when Reposition is called. Positions are
// measured from an anchor at the top centre of the grid; each child's pivot goes to the point of its
// cell that the alignments name (factor 0, 0.5 or 1 of the cell from its left or top edge).
//
//   grid->Reposition();
//
// Fixed-width mode (m_FixedWidth): m_Width columns spread over the grid's width. The first child
// (sibling 0, active or not) gives the aspect ratio r = height / width; cell w = grid width / m_Width,
// h = r x w. Children are placed at (ax + col w - w m_Width / 2, row h - ay - m_TopBuffer), rows
// counting 0, -1, -2 ..., and sized (w - 2 m_CellSpacing, r (w - 2 m_CellSpacing)). Height:
// m_TopBuffer + |(row - 1) h| + m_BottomBuffer.
// Fixed-cell mode: c = trunc(grid width / m_CellDimensions.x) columns of the authored cell size,
// centred over c cells; children keep their sizes; height |(row - 1) x cell height|.
// A row that is exactly full adds no empty row; no child still gives one row.
//
// Unusable authoring is reported once and laid out safely: a cell width of 0 or less (or not a
// number) gives c = 0 (each child on a row of its own); fewer than 1 column in the fixed-width mode
// lays out one column; a first child without width gives flat cells (r = 0).

#include "Engine/Behaviour.h"
#include "Engine/UI/UIEnumField.h"
#include "Engine/Vector2.h"

#include <cstdint>

namespace Engine::UI
{
class RectTransform;
}

class VerticalGrid final : public Engine::Behaviour
{
public:
    enum class VerticalAllignment
    {
        Top = 0,
        Center = 1,
        Bottom = 2,
    };
    enum class HorizontalAllignment
    {
        Left = 0,
        Center = 1,
        Right = 2,
    };

    // 0, 0.5 or 1: where in its cell a child sits, from the cell's top or left edge.
    static float Factor(VerticalAllignment allignment);
    static float Factor(HorizontalAllignment allignment);

    void Reposition();
    // The grid rectangle's height.
    float Height() const;

    // Registers the component type "VerticalGrid" and its fields for scene and prefab files.
    static void RegisterType();

    VerticalAllignment m_VerticalAllignment = VerticalAllignment::Center;
    HorizontalAllignment m_HorizontalAllignment = HorizontalAllignment::Center;
    bool m_FixedWidth = false;
    Engine::Vector2 m_CellDimensions;
    std::int32_t m_Width = 1;
    float m_CellSpacing = 1.0f;
    float m_TopBuffer = 0.0f;
    float m_BottomBuffer = 0.0f;

private:
    void RepositionFixedWidth(Engine::UI::RectTransform* rect);
    void RepositionFixedCells(Engine::UI::RectTransform* rect);
    void Report(const char* what);

    bool m_Reported = false;
};

ENGINE_UI_ENUM_FIELD(VerticalGrid::VerticalAllignment, {0, "Top"}, {1, "Center"}, {2, "Bottom"})
ENGINE_UI_ENUM_FIELD(VerticalGrid::HorizontalAllignment, {0, "Left"}, {1, "Center"}, {2, "Right"})
