/*
 * Lays children out in a grid of equally sized cells. The two calculation passes report how much
 * room the grid wants, from the child count and the constraint; the two layout passes then write
 * to the children. The vertical steps read the group's own width, so the horizontal layout has to
 * be settled before them. Sizes are written in the horizontal pass and positions on both axes in
 * the vertical one, since the column of a cell can depend on the number of rows.
 */
#include "Engine/UI/GridLayoutGroup.h"

#include "Engine/Debug.h"
#include "Engine/Mathf.h"
#include "Engine/UI/HitTest.h"
#include "Engine/UI/RectTransform.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Engine::UI
{
// The setters here do not compare with the old value, so each call marks the layout dirty.
void GridLayoutGroup::SetStartCorner(Corner corner)
{
    m_StartCorner = corner;
    SetDirty();
}
void GridLayoutGroup::SetStartAxis(StartAxis axis)
{
    m_StartAxis = axis;
    SetDirty();
}
void GridLayoutGroup::SetCellSize(Vector2 size)
{
    m_CellSize = size;
    SetDirty();
}
void GridLayoutGroup::SetSpacing(Vector2 spacing)
{
    m_Spacing = spacing;
    SetDirty();
}
void GridLayoutGroup::SetConstraint(Constraint constraint)
{
    m_Constraint = constraint;
    SetDirty();
}
void GridLayoutGroup::SetConstraintCount(int count)
{
    m_ConstraintCount = count;
    SetDirty();
}

// Returns at least 1, which the divisions by this count rely on. m_Warned is shared with the cell
// pitch warning in SetCellsAlongAxis, so once either has been logged the other stays quiet while
// the flag is set.
int GridLayoutGroup::ConstraintCount() const
{
    if (m_ConstraintCount >= 1)
    {
        return m_ConstraintCount;
    }
    if (!m_Warned)
    {
        Debug::LogWarning("GridLayoutGroup '" + HitTest::PathOf(GetGameObject()) + "': constraint count " +
                          std::to_string(m_ConstraintCount) + " taken as 1");
        m_Warned = true;
    }
    return 1;
}

void GridLayoutGroup::CalculateLayoutInputHorizontal()
{
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(m_RectChildren.size());
    int minColumns = 0;
    int preferredColumns = 0;
    if (m_Constraint == Constraint::FixedColumnCount)
    {
        minColumns = preferredColumns = ConstraintCount();
    }
    else if (m_Constraint == Constraint::FixedRowCount)
    {
        // Columns needed for the fixed number of rows, rounded up. The 0.001 keeps a float error
        // in an exact division from adding a column: 9 children in 3 rows give ceil(2.999) = 3,
        // and 10 give ceil(3.332) = 4.
        minColumns = preferredColumns = static_cast<int>(
            std::ceil(static_cast<float>(count) / static_cast<float>(ConstraintCount()) - 0.001f));
    }
    else
    {
        // Unconstrained, the grid can shrink to one column but prefers a roughly square shape: 10
        // children give ceil(3.16) = 4 columns.
        minColumns = 1;
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    const float padding = static_cast<float>(m_Padding.Horizontal());
    // The last column has no spacing after it, hence the subtraction. With padding 20, cells of
    // 100 and spacing 10, three columns take 20 + 110 * 3 - 10 = 340.
    SetLayoutInputForAxis(
        padding + (m_CellSize.x + m_Spacing.x) * static_cast<float>(minColumns) - m_Spacing.x,
        padding + (m_CellSize.x + m_Spacing.x) * static_cast<float>(preferredColumns) - m_Spacing.x, -1.0f,
        0);
}

void GridLayoutGroup::CalculateLayoutInputVertical()
{
    const int count = static_cast<int>(m_RectChildren.size());
    int minRows = 0;
    if (m_Constraint == Constraint::FixedColumnCount)
    {
        minRows = static_cast<int>(
            std::ceil(static_cast<float>(count) / static_cast<float>(ConstraintCount()) - 0.001f));
    }
    else if (m_Constraint == Constraint::FixedRowCount)
    {
        minRows = ConstraintCount();
    }
    else
    {
        const RectTransform* self = GetRectTransform();
        const float width = self != nullptr ? self->GetWidth() : 0.0f;
        const float pitch = m_CellSize.x + m_Spacing.x;
        int columns = 1;
        // Without a positive pitch the division would be meaningless, so columns stays at 1.
        if (pitch > 0.0f)
        {
            // One spacing is added because n columns need just n - 1 gaps. Width 340, padding 20,
            // cell 100 and spacing 10 give 330.001 / 110, so 3 columns; the 0.001 keeps such an
            // exact fit from being rounded down to 2.
            columns = std::max(
                1, static_cast<int>(std::floor(
                       (width - static_cast<float>(m_Padding.Horizontal()) + m_Spacing.x + 0.001f) / pitch)));
        }
        minRows = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(columns)));
    }
    const float space = static_cast<float>(m_Padding.Vertical()) +
                        (m_CellSize.y + m_Spacing.y) * static_cast<float>(minRows) - m_Spacing.y;
    SetLayoutInputForAxis(space, space, -1.0f, 1);
}

void GridLayoutGroup::SetLayoutHorizontal()
{
    SetCellsAlongAxis(0);
}

void GridLayoutGroup::SetLayoutVertical()
{
    SetCellsAlongAxis(1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis)
{
    const int count = static_cast<int>(m_RectChildren.size());
    if (axis == 0)
    {
        // The horizontal pass gives every cell its size; the vertical pass places them.
        for (RectTransform* child : m_RectChildren)
        {
            // Anchored to the parent's top-left corner. The current position is passed back in, as
            // the real one is not known until the vertical pass.
            child->SetAnchorsSizeAndPosition({0.0f, 1.0f}, {0.0f, 1.0f}, m_CellSize,
                                             child->GetAnchoredPosition());
        }
        return;
    }
    const RectTransform* self = GetRectTransform();
    // The empty case must leave here: std::clamp below takes count as its upper bound and needs
    // that to be at least 1.
    if (self == nullptr || count == 0)
    {
        return;
    }
    const float width = self->GetWidth();
    const float height = self->GetHeight();
    int cellsX = 1;
    int cellsY = 1;
    if (m_Constraint == Constraint::FixedColumnCount)
    {
        cellsX = ConstraintCount();
        if (count > cellsX)
        {
            // Integer division rounded up: 10 children in 3 columns give 3 + 1 = 4 rows.
            cellsY = count / cellsX + (count % cellsX > 0 ? 1 : 0);
        }
    }
    else if (m_Constraint == Constraint::FixedRowCount)
    {
        cellsY = ConstraintCount();
        if (count > cellsY)
        {
            cellsX = count / cellsY + (count % cellsY > 0 ? 1 : 0);
        }
    }
    else
    {
        const float pitchX = m_CellSize.x + m_Spacing.x;
        const float pitchY = m_CellSize.y + m_Spacing.y;
        if ((pitchX <= 0.0f || pitchY <= 0.0f) && !m_Warned)
        {
            Debug::LogWarning("GridLayoutGroup '" + HitTest::PathOf(GetGameObject()) +
                              "': cell size plus spacing is 0 or less; the children share one row or column");
            m_Warned = true;
        }
        // INT_MAX stands for "no limit". The clamps below cut it down to the child count, and an
        // index modulo INT_MAX is the index itself, so the children all stay in one line.
        cellsX =
            pitchX <= 0.0f
                ? INT_MAX
                : std::max(1,
                           static_cast<int>(std::floor(
                               (width - static_cast<float>(m_Padding.Horizontal()) + m_Spacing.x + 0.001f) /
                               pitchX)));
        cellsY =
            pitchY <= 0.0f
                ? INT_MAX
                : std::max(1, static_cast<int>(std::floor(
                                  (height - static_cast<float>(m_Padding.Vertical()) + m_Spacing.y + 0.001f) /
                                  pitchY)));
    }
    // The enumerator's value is read as two bits: 1 and 3 mirror the columns, 2 and 3 mirror the
    // rows.
    const int cornerX = static_cast<int>(m_StartCorner) % 2;
    const int cornerY = static_cast<int>(m_StartCorner) / 2;
    int perMainAxis = 0;
    int actualX = 0;
    int actualY = 0;
    if (m_StartAxis == StartAxis::Horizontal)
    {
        perMainAxis = cellsX;
        actualX = std::clamp(cellsX, 1, count);
        // Counts the lines really occupied, so that alignment works on the used block and not on
        // the empty cells. With 10 children, 4 cells across and room for 5 rows, ceil(10 / 4) = 3
        // rows are used.
        actualY = std::clamp(
            cellsY, 1,
            static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(perMainAxis))));
    }
    else
    {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, count);
        actualX = std::clamp(
            cellsX, 1,
            static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(perMainAxis))));
    }
    const Vector2 required{
        static_cast<float>(actualX) * m_CellSize.x + static_cast<float>(actualX - 1) * m_Spacing.x,
        static_cast<float>(actualY) * m_CellSize.y + static_cast<float>(actualY - 1) * m_Spacing.y};
    // Aligns the block as a whole; the loop below adds cell offsets to this one origin.
    const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i)
    {
        int x = 0;
        int y = 0;
        if (m_StartAxis == StartAxis::Horizontal)
        {
            // The index runs along the start axis first: with 4 per row, child 6 lands in column 2
            // of row 1.
            x = i % perMainAxis;
            y = i / perMainAxis;
        }
        else
        {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        if (cornerX == 1)
        {
            // Mirrored within the used columns: with 4 of them, column 0 becomes 3 and column 2
            // becomes 1.
            x = actualX - 1 - x;
        }
        if (cornerY == 1)
        {
            y = actualY - 1 - y;
        }
        RectTransform* child = m_RectChildren[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (m_CellSize.x + m_Spacing.x) * static_cast<float>(x),
                          m_CellSize.x, 1.0f);
        SetChildAlongAxis(child, 1, start.y + (m_CellSize.y + m_Spacing.y) * static_cast<float>(y),
                          m_CellSize.y, 1.0f);
    }
}
} // namespace Engine::UI
