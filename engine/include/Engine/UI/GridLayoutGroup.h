#pragma once
// GridLayoutGroup: children in cells of m_CellSize with m_Spacing between them, filled from
// m_StartCorner along m_StartAxis. With a Flexible constraint the grid fits as many columns (and rows)
// as its rectangle holds; FixedColumnCount / FixedRowCount fix one of them to m_ConstraintCount.
// Every child gets the cell size. The grid's min and preferred width come from the columns (a
// flexible grid prefers ceil(sqrt(n)) columns), its height from the rows needed at its width.
//
// Bad input: a constraint count below 1 is taken as 1, and a cell size plus spacing of 0 or less on an
// axis of a flexible grid puts every child in one row or column; each with one warning line.

#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/UIEnumField.h"

namespace Engine::UI
{
namespace detail
{
struct Registration;
}

class GridLayoutGroup final : public LayoutGroup
{
public:
    enum class Corner
    {
        UpperLeft,
        UpperRight,
        LowerLeft,
        LowerRight,
    };
    enum class StartAxis
    {
        Horizontal,
        Vertical,
    };
    enum class Constraint
    {
        Flexible,
        FixedColumnCount,
        FixedRowCount,
    };

    Corner GetStartCorner() const { return m_StartCorner; }
    void SetStartCorner(Corner corner);
    StartAxis GetStartAxis() const { return m_StartAxis; }
    void SetStartAxis(StartAxis axis);
    Vector2 GetCellSize() const { return m_CellSize; }
    void SetCellSize(Vector2 size);
    Vector2 GetSpacing() const { return m_Spacing; }
    void SetSpacing(Vector2 spacing);
    Constraint GetConstraint() const { return m_Constraint; }
    void SetConstraint(Constraint constraint);
    int GetConstraintCount() const { return m_ConstraintCount; }
    void SetConstraintCount(int count);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    friend struct detail::Registration;

    int ConstraintCount() const;
    void SetCellsAlongAxis(int axis);

    Corner m_StartCorner = Corner::UpperLeft;
    StartAxis m_StartAxis = StartAxis::Horizontal;
    Vector2 m_CellSize{100.0f, 100.0f};
    Vector2 m_Spacing;
    Constraint m_Constraint = Constraint::Flexible;
    int m_ConstraintCount = 2;
    mutable bool m_Warned = false;
};
} // namespace Engine::UI

ENGINE_UI_ENUM_FIELD(Engine::UI::GridLayoutGroup::Corner, {0, "UpperLeft"}, {1, "UpperRight"},
                     {2, "LowerLeft"}, {3, "LowerRight"})
ENGINE_UI_ENUM_FIELD(Engine::UI::GridLayoutGroup::StartAxis, {0, "Horizontal"}, {1, "Vertical"})
ENGINE_UI_ENUM_FIELD(Engine::UI::GridLayoutGroup::Constraint, {0, "Flexible"}, {1, "FixedColumnCount"},
                     {2, "FixedRowCount"})
