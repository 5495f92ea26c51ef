/*
 * Lays out the active children in equal columns across the grid's width, then sets the grid's
 * height from the rows used. A single pass in child order keeps a column and a row that counts
 * down from 0, and the row it ends on feeds the height. Height only reads the rectangle's present
 * height and lays nothing out.
 */
#include "ui/StretchyGrid.h"

#include "ui/LayoutSize.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/UI/RectTransform.h"

#include <cmath>
#include <string>
#include <vector>

float StretchyGrid::Height() const
{
    const Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Of(this);
    return rect != nullptr ? rect->GetHeight() : 0.0f;
}

void StretchyGrid::Reposition()
{
    Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Of(this);
    if (rect == nullptr)
    {
        return;
    }
    // Copied: placing and sizing a child refreshes the rectangles below it.
    const std::vector<Engine::UI::RectTransform*> children = rect->GetChildRects();
    int row = 0;
    float h = 0.0f;
    if (!children.empty())
    {
        int columns = m_Width;
        if (columns < 1)
        {
            if (!m_Reported)
            {
                Engine::Debug::LogWarning("StretchyGrid " + GetGameObject()->GetName() + " has " +
                                          std::to_string(m_Width) + " columns; laid out in one");
            }
            m_Reported = true;
            columns = 1;
        }
        const float w = rect->GetWidth() / static_cast<float>(columns);
        // The first child sets the row height for the whole grid, even when it is inactive and
        // gets no cell itself.
        h = children.front()->GetHeight();
        const float ax = w * VerticalGrid::Factor(m_HorizontalAllignment);
        const float ay = h * VerticalGrid::Factor(m_VerticalAllignment);
        // Half the grid's width shifts the columns to centre them on the anchor. A width of 300 in
        // 3 columns gives w = 100 and half = 150, so the columns start at ax - 150, ax - 50 and ax
        // + 50.
        const float half = w * (static_cast<float>(columns) * 0.5f);
        int col = 0;
        bool newRow = false;
        for (Engine::UI::RectTransform* child : children)
        {
            if (!child->GetGameObject()->GetActiveSelf())
            {
                continue;
            }
            if (newRow)
            {
                // The row advances only when another active child needs it, so a full last row
                // opens no empty one: 6 children in 3 columns end on row -1, not -2.
                --row;
            }
            const float r = static_cast<float>(row);
            child->SetAnchoredPosition(
                {ax + static_cast<float>(col) * w - half, r * h - ay + r * m_CellSpacing});
            child->SetSizeWithCurrentAnchors(Engine::UI::RectTransform::Axis::Horizontal, w - m_CellSpacing);
            ++col;
            newRow = col >= columns;
            if (newRow)
            {
                col = 0;
            }
        }
    }
    // The last row is 0 or negative, so |row - 1| is the number of rows and |row| the number of
    // gaps. Two rows with h = 50 and spacing 10 give 100 + 10 plus the buffers. Without children h
    // and row are 0 and only the buffers remain.
    LayoutSize::SetHeight(rect, m_TopBuffer + std::fabs(static_cast<float>(row - 1) * h) + m_BottomBuffer +
                                    std::fabs(static_cast<float>(row) * m_CellSpacing));
}

void StretchyGrid::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<StretchyGrid>("StretchyGrid")
        .Field("m_VerticalAllignment", &StretchyGrid::m_VerticalAllignment)
        .Field("m_HorizontalAllignment", &StretchyGrid::m_HorizontalAllignment)
        .Field("m_CellDimensions", &StretchyGrid::m_CellDimensions)
        .Field("m_Width", &StretchyGrid::m_Width)
        .Field("m_CellSpacing", &StretchyGrid::m_CellSpacing)
        .Field("m_TopBuffer", &StretchyGrid::m_TopBuffer)
        .Field("m_BottomBuffer", &StretchyGrid::m_BottomBuffer);
}
