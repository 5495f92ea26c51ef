/*
 * Lays out a rectangle's active children in rows of equal cells, then sets the rectangle's height
 * from the number of rows used. Reposition picks one of two passes by m_FixedWidth; they share the
 * same placement loop and differ in where the cell size and the column count come from. Both walk
 * the children in order with a column counter that counts up and a row counter that counts down
 * from 0. Apart from m_Reported nothing is kept between calls, so a change of children or fields
 * shows only after the next Reposition.
 */
#include "ui/VerticalGrid.h"

#include "ui/LayoutSize.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/UI/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

float VerticalGrid::Factor(VerticalAllignment allignment)
{
    switch (allignment)
    {
    case VerticalAllignment::Top:
        return 0.0f;
    case VerticalAllignment::Center:
        return 0.5f;
    case VerticalAllignment::Bottom:
        return 1.0f;
    }
    // Reached only by a value outside the three enumerators, which then counts as centre; the
    // other overload does the same.
    return 0.5f;
}

float VerticalGrid::Factor(HorizontalAllignment allignment)
{
    switch (allignment)
    {
    case HorizontalAllignment::Left:
        return 0.0f;
    case HorizontalAllignment::Center:
        return 0.5f;
    case HorizontalAllignment::Right:
        return 1.0f;
    }
    return 0.5f;
}

float VerticalGrid::Height() const
{
    const Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Of(this);
    return rect != nullptr ? rect->GetHeight() : 0.0f;
}

void VerticalGrid::Reposition()
{
    Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Of(this);
    if (rect == nullptr)
    {
        return;
    }
    if (m_FixedWidth)
    {
        RepositionFixedWidth(rect);
    }
    else
    {
        RepositionFixedCells(rect);
    }
}

// With a grid 300 wide, m_Width 3 and a first child of 50 x 100, the ratio is 2 and a cell is 100
// x 200. Centred, the first row goes to x -100, 0 and 100 at y -100 - m_TopBuffer, and a spacing
// of 5 sizes each child to 90 x 180.
void VerticalGrid::RepositionFixedWidth(Engine::UI::RectTransform* rect)
{
    // Copied: placing and sizing a child refreshes the rectangles below it.
    const std::vector<Engine::UI::RectTransform*> children = rect->GetChildRects();
    int columns = m_Width;
    if (columns < 1)
    {
        Report(("has " + std::to_string(m_Width) + " columns; laid out in one").c_str());
        columns = 1;
    }
    float ratio = 0.0f;
    if (!children.empty())
    {
        // Must be read before the loop resizes the children. They are given this same ratio, so a
        // later call finds it again as long as the spacing leaves them some width.
        const Engine::Vector2 first = children.front()->GetSize();
        if (first.x != 0.0f && std::isfinite(first.y / first.x))
        {
            ratio = first.y / first.x;
        }
        else
        {
            Report("has a first child without width; its cells are flat");
        }
    }
    const float w = rect->GetWidth() / static_cast<float>(columns);
    const float h = ratio * w;
    const float ax = w * Factor(m_HorizontalAllignment);
    const float ay = h * Factor(m_VerticalAllignment);
    const float half = w * (static_cast<float>(columns) * 0.5f);
    const float inner = w - 2.0f * m_CellSpacing;
    int col = 0;
    int row = 0;
    bool newRow = false;
    for (Engine::UI::RectTransform* child : children)
    {
        if (!child->GetGameObject()->GetActiveSelf())
        {
            continue;
        }
        // The row moves on only when another active child follows a full row, so three children in
        // three columns end with row still 0.
        if (newRow)
        {
            --row;
        }
        child->SetAnchoredPosition(
            {ax + static_cast<float>(col) * w - half, static_cast<float>(row) * h - ay - m_TopBuffer});
        child->SetSizeWithCurrentAnchors(Engine::UI::RectTransform::Axis::Horizontal, inner);
        child->SetSizeWithCurrentAnchors(Engine::UI::RectTransform::Axis::Vertical, ratio * inner);
        ++col;
        newRow = col >= columns;
        if (newRow)
        {
            col = 0;
        }
    }
    // row is 0 or negative here, so |row - 1| is the number of rows: four children in three
    // columns end at row -1, and with h 200 the height is 400 plus both buffers.
    LayoutSize::SetHeight(rect, m_TopBuffer + std::fabs(static_cast<float>(row - 1) * h) + m_BottomBuffer);
}

void VerticalGrid::RepositionFixedCells(Engine::UI::RectTransform* rect)
{
    const std::vector<Engine::UI::RectTransform*> children = rect->GetChildRects();
    const float cellWidth = m_CellDimensions.x;
    const float cellHeight = m_CellDimensions.y;
    // Truncated toward zero once per call; a cell without width (an unauthored grid) would divide by
    // zero, so it gets no whole column and every child takes a row of its own.
    int columns = 0;
    const float across = rect->GetWidth() / cellWidth;
    if (cellWidth > 0.0f && std::isfinite(across))
    {
        // Clamped before the cast, because converting a float beyond the range of int is
        // undefined. A width of 350 with cells of 100 gives 3.5 and so 3 columns.
        columns = static_cast<int>(std::clamp(across, 0.0f, 1.0e6f));
    }
    else if (!children.empty())
    {
        Report(("has a cell width of " + std::to_string(cellWidth) + "; each child takes a row").c_str());
    }
    const float ax = cellWidth * Factor(m_HorizontalAllignment);
    const float ay = cellHeight * Factor(m_VerticalAllignment);
    // Half the width of the whole columns, not of the grid: 3 cells of 100 give 150, so the 50
    // left over from a width of 350 is split between both sides.
    const float half = cellWidth * (static_cast<float>(columns) * 0.5f);
    int col = 0;
    int row = 0;
    bool newRow = false;
    for (Engine::UI::RectTransform* child : children)
    {
        if (!child->GetGameObject()->GetActiveSelf())
        {
            continue;
        }
        if (newRow)
        {
            --row;
        }
        child->SetAnchoredPosition(
            {ax + static_cast<float>(col) * cellWidth - half, static_cast<float>(row) * cellHeight - ay});
        ++col;
        // With 0 columns this holds after each child, so col stays 0 and the next child drops a
        // row.
        newRow = col >= columns;
        if (newRow)
        {
            col = 0;
        }
    }
    LayoutSize::SetHeight(rect, std::fabs(static_cast<float>(row - 1) * cellHeight));
}

void VerticalGrid::Report(const char* what)
{
    // One flag serves the messages of both modes, so repeated layouts do not flood the log and
    // only the first problem met is written.
    if (!m_Reported)
    {
        Engine::Debug::LogWarning("VerticalGrid " + GetGameObject()->GetName() + " " + what);
    }
    m_Reported = true;
}

void VerticalGrid::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<VerticalGrid>("VerticalGrid")
        .Field("m_VerticalAllignment", &VerticalGrid::m_VerticalAllignment)
        .Field("m_HorizontalAllignment", &VerticalGrid::m_HorizontalAllignment)
        .Field("m_FixedWidth", &VerticalGrid::m_FixedWidth)
        .Field("m_CellDimensions", &VerticalGrid::m_CellDimensions)
        .Field("m_Width", &VerticalGrid::m_Width)
        .Field("m_CellSpacing", &VerticalGrid::m_CellSpacing)
        .Field("m_TopBuffer", &VerticalGrid::m_TopBuffer)
        .Field("m_BottomBuffer", &VerticalGrid::m_BottomBuffer);
}
