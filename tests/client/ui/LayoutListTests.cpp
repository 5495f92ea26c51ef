// Layout lists and grids: vertical and horizontal lists, the vertical grid in both modes and the
// stretchy grid, laid out by their formulas; grids without a usable cell width or column count are
// reported and laid out without dividing by zero.

#include "WidgetTest.h"

#include "ui/HorizontalList.h"
#include "ui/StretchyGrid.h"
#include "ui/VerticalGrid.h"
#include "ui/VerticalList.h"

#include "Engine/Debug.h"

#include <gtest/gtest.h>

#include <vector>

namespace WidgetTests
{
namespace
{
using Engine::Vector2;
using Engine::UI::RectTransform;

// Builds a parent with numbered children, lets a test attach the layout under test, and reads back
// positions and sizes by child number. m_Children grows with each MakeParent call, so the numbers
// count from the first parent made since the list was last cleared.
class LayoutListTest : public WidgetTest
{
protected:
    // A list rectangle with children of these sizes; the children named "0", "1", ...
    RectTransform* MakeParent(Vector2 size, const std::vector<Vector2>& children)
    {
        RectTransform* parent = Rect("List", Root(), size);
        for (std::size_t i = 0; i < children.size(); ++i)
        {
            // Children start at (7, 7), a place the tests use as a marker: a child still there
            // after Reposition was not touched, and a single 7 shows an axis the layout left
            // alone.
            m_Children.push_back(Rect(std::to_string(i), parent, children[i], {7.0f, 7.0f}));
        }
        return parent;
    }
    Vector2 At(int child) const { return m_Children[static_cast<std::size_t>(child)]->GetAnchoredPosition(); }
    Vector2 SizeOf(int child) const { return m_Children[static_cast<std::size_t>(child)]->GetSizeDelta(); }
    void Hide(int child) { m_Children[static_cast<std::size_t>(child)]->GetGameObject()->SetActive(false); }

    std::vector<RectTransform*> m_Children;
};

// Compares each axis on its own with a tolerance of 0.001, since positions come out of float
// divisions and sums.
void ExpectAt(Vector2 actual, Vector2 expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST_F(LayoutListTest, AVerticalListStacksItsActiveChildrenDownwardsAndFitsItsHeight)
{
    // The top buffer is the y of the first child, so a negative value moves the rows down. In the
    // first case the rows start at -10, then -10 - 20 - 4 = -34, then -34 - 30 - 4 = -68. The last
    // row ends at -108, and the height is its distance from 0 plus the bottom buffer, 108 + 5 =
    // 113. An empty list keeps only its buffers, 12 + 8 = 20.
    const struct
    {
        const char* Name;
        float Top;
        float Bottom;
        float Spacing;
        std::vector<float> Heights;
        std::vector<int> Hidden;
        std::vector<float> Ys;
        float Height;
    } cases[] = {
        {"three rows", -10, 5, 4, {20, 30, 40}, {}, {-10, -34, -68}, 113},
        // y has not left the top buffer after a zero-height child: no spacing before the next.
        {"zero-height first rows", 0, 0, 4, {0, 0, 30, 10}, {}, {0, 0, 0, -34}, 44},
        // Hidden children keep their place (7, 7) and take no room.
        {"a hidden child", 0, 0, 10, {20, 20, 20}, {1}, {0, 7, -30}, 50},
        {"empty", -12, 8, 4, {}, {}, {}, 20},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // The children of the previous case are destroyed at the end of the loop body. Clearing
        // drops those dead pointers and makes child 0 the first child of the new parent again.
        m_Children.clear();
        std::vector<Vector2> sizes;
        for (float h : c.Heights)
        {
            sizes.push_back({50, h});
        }
        // The height of 999 matches no expected result, so a Reposition that failed to set the
        // height would show.
        RectTransform* parent = MakeParent({300, 999}, sizes);
        for (int hidden : c.Hidden)
        {
            Hide(hidden);
        }
        auto* list = parent->GetGameObject()->AddComponent<VerticalList>();
        list->m_TopBuffer = c.Top;
        list->m_BottomBuffer = c.Bottom;
        list->m_Spacing = c.Spacing;
        list->Reposition();
        for (std::size_t i = 0; i < c.Ys.size(); ++i)
        {
            ExpectAt(At(static_cast<int>(i)), {7, c.Ys[i]}, "child keeps its x");
        }
        EXPECT_FLOAT_EQ(list->Height(), c.Height);
        EXPECT_FLOAT_EQ(parent->GetSizeDelta().x, 300) << "the width setting is left alone";
        // Destroyed at once, not at the end of the frame, so no parent named "List" is left under
        // the root when the next case builds its own.
        Engine::DestroyImmediate(parent->GetGameObject());
    }
}

TEST_F(LayoutListTest, AChildActiveItselfCountsWhileTheListIsUnderAnInactiveParent)
{
    RectTransform* holder = Rect("Holder", Root(), {10, 10});
    RectTransform* list = Rect("List", holder, {100, 0});
    Rect("A", list, {10, 25});
    Rect("B", list, {10, 15});
    auto* vertical = list->GetGameObject()->AddComponent<VerticalList>();
    // Deactivating the holder makes A and B inactive in the hierarchy while their own flags stay
    // on. The list goes by a child's own flag, so both still count and the height is 25 + 15 = 40.
    // Going by the hierarchy would count neither.
    holder->GetGameObject()->SetActive(false);
    vertical->Reposition();
    EXPECT_FLOAT_EQ(list->GetSizeDelta().y, 40);
}

TEST_F(LayoutListTest, AHorizontalListLinesItsChildrenUpFromTheLeftAndResetsTheirY)
{
    RectTransform* parent = MakeParent({0, 80}, {{30, 10}, {40, 10}, {50, 10}});
    Hide(1);
    auto* list = parent->GetGameObject()->AddComponent<HorizontalList>();
    list->m_LeftBuffer = 6;
    list->m_RightBuffer = 9;
    list->m_Spacing = 5;
    list->Reposition();
    // The y goes from 7 to 0, unlike in a vertical list, where the children keep their x.
    ExpectAt(At(0), {6, 0}, "first");
    ExpectAt(At(1), {7, 7}, "hidden, untouched");
    ExpectAt(At(2), {41, 0}, "after one spacing");
    EXPECT_FLOAT_EQ(list->Width(), 100); // 6 + 30 + 5 + 50 + 9
    EXPECT_FLOAT_EQ(list->Size(), 100);

    RectTransform* empty = MakeParent({0, 80}, {});
    auto* none = empty->GetGameObject()->AddComponent<HorizontalList>();
    // The buffer's sign matters for positions but not for the size: with no children the width is
    // the distance |-4| plus the right buffer 3, which is 7.
    none->m_LeftBuffer = -4;
    none->m_RightBuffer = 3;
    none->Reposition();
    EXPECT_FLOAT_EQ(none->Width(), 7);
}

TEST_F(LayoutListTest, AFixedWidthGridSharesTheWidthAmongItsColumnsAndKeepsTheFirstChildsAspect)
{
    // The alignment chooses which point of its cell a child is placed at. The first cell spans x
    // from -150 to -50 and y from -10 to -60, so Center gives (-100, -35) and Left with Top gives
    // (-150, -10). In the third case the hidden child takes no cell, so child 1 gets the first
    // one, and Right with Bottom gives (-50, -60). Heights are the buffers plus 50 a row: 10 + 2 *
    // 50 + 5 = 115 for two rows.
    const struct
    {
        const char* Name;
        int Children;
        std::vector<int> Hidden;
        VerticalGrid::HorizontalAllignment Horizontal;
        VerticalGrid::VerticalAllignment Vertical;
        std::vector<Vector2> Positions;
        float Height;
    } cases[] = {
        // Grid 300 wide, 3 columns: w = 100, r = 0.5 so h = 50; top buffer 10, bottom 5.
        {"centred, a partial second row",
         4,
         {},
         VerticalGrid::HorizontalAllignment::Center,
         VerticalGrid::VerticalAllignment::Center,
         {{-100, -35}, {0, -35}, {100, -35}, {-100, -85}},
         115},
        {"a row exactly full adds no empty row",
         3,
         {},
         VerticalGrid::HorizontalAllignment::Left,
         VerticalGrid::VerticalAllignment::Top,
         {{-150, -10}, {-50, -10}, {50, -10}},
         65},
        // The inactive first child still gives the aspect ratio.
        {"an inactive first child",
         3,
         {0},
         VerticalGrid::HorizontalAllignment::Right,
         VerticalGrid::VerticalAllignment::Bottom,
         {{7, 7}, {-50, -60}, {50, -60}},
         65},
        {"no counted child still has one row",
         2,
         {0, 1},
         VerticalGrid::HorizontalAllignment::Center,
         VerticalGrid::VerticalAllignment::Center,
         {},
         65},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        m_Children.clear();
        RectTransform* parent =
            MakeParent({300, 0}, std::vector<Vector2>(static_cast<std::size_t>(c.Children), {40, 20}));
        for (int hidden : c.Hidden)
        {
            Hide(hidden);
        }
        auto* grid = parent->GetGameObject()->AddComponent<VerticalGrid>();
        // In this mode m_Width is a number of columns, and the cell size follows from the parent's
        // width and the first child's proportions. m_CellDimensions plays no part in the expected
        // values.
        grid->m_FixedWidth = true;
        grid->m_Width = 3;
        grid->m_CellSpacing = 5;
        grid->m_TopBuffer = 10;
        grid->m_BottomBuffer = 5;
        grid->m_HorizontalAllignment = c.Horizontal;
        grid->m_VerticalAllignment = c.Vertical;
        grid->Reposition();
        for (std::size_t i = 0; i < c.Positions.size(); ++i)
        {
            ExpectAt(At(static_cast<int>(i)), c.Positions[i], "position");
            // Positions of (7, 7) mark hidden children, which have no cell and are not resized, so
            // their size is not compared.
            if (c.Positions[i] != Vector2{7, 7})
            {
                // The spacing of 5 comes off both sides of the 100 wide cell, leaving 90, and the
                // ratio 0.5 makes the height 45.
                ExpectAt(SizeOf(static_cast<int>(i)), {90, 45},
                         "cell less the spacing, first child's aspect");
            }
        }
        EXPECT_FLOAT_EQ(grid->Height(), c.Height);
        Engine::DestroyImmediate(parent->GetGameObject());
    }
}

TEST_F(LayoutListTest, AFixedCellGridFitsWholeCellsAcrossItsWidth)
{
    // Columns are the whole cells that fit, and the row is centred over that number. At a width of
    // 50 no cell of 80 fits, so nothing is subtracted for centring: the children stand at x = 40 -
    // 0 = 40, one to a row, and the height is 2 * 60 = 120. A cell width of 0 ends up the same way
    // with x = 0.
    const struct
    {
        const char* Name;
        float Width;
        Vector2 Cell;
        int Children;
        std::vector<Vector2> Positions;
        float Height;
    } cases[] = {
        // 250 / 80 = 3 whole columns, centred over 240: the first cell's pivot at 40 - 120.
        {"three columns", 250, {80, 60}, 4, {{-80, -30}, {0, -30}, {80, -30}, {-80, -90}}, 120},
        {"exactly full", 240, {80, 60}, 3, {{-80, -30}, {0, -30}, {80, -30}}, 60},
        {"narrower than a cell: a row each", 50, {80, 60}, 2, {{40, -30}, {40, -90}}, 120},
        {"no children: one row", 250, {80, 60}, 0, {}, 60},
        // Unauthored cell width: no column fits, so no division by zero; a row each.
        {"a cell width of zero", 250, {0, 60}, 2, {{0, -30}, {0, -90}}, 120},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        m_Children.clear();
        RectTransform* parent =
            MakeParent({c.Width, 0}, std::vector<Vector2>(static_cast<std::size_t>(c.Children), {30, 30}));
        auto* grid = parent->GetGameObject()->AddComponent<VerticalGrid>();
        // m_FixedWidth is left at its default, which selects the mode with a given cell size. Here
        // the children are placed but not resized.
        grid->m_CellDimensions = c.Cell;
        grid->Reposition();
        for (std::size_t i = 0; i < c.Positions.size(); ++i)
        {
            ExpectAt(At(static_cast<int>(i)), c.Positions[i], "position");
            ExpectAt(SizeOf(static_cast<int>(i)), {30, 30}, "children keep their sizes");
        }
        EXPECT_FLOAT_EQ(grid->Height(), c.Height);
        Engine::DestroyImmediate(parent->GetGameObject());
    }
    // The log collects over all five cases, so the count is taken after the loop. A parent
    // narrower than one cell also has no fitting column but brings no warning; only the zero cell
    // width does.
    EXPECT_EQ(m_Log->Count(Engine::LogType::Warning), 1u) << "the zero cell width is reported once";
}

TEST_F(LayoutListTest, AStretchyGridStretchesCellsAcrossItsColumnsAndSpacesRowsByTheFirstChild)
{
    // Child 1 is 25 high, unlike the first child's 40. This shows that the row distance comes from
    // the first child alone, while each child keeps its own height.
    RectTransform* parent = MakeParent({300, 0}, {{10, 40}, {10, 25}, {10, 40}, {10, 40}, {10, 40}});
    auto* grid = parent->GetGameObject()->AddComponent<StretchyGrid>();
    grid->ColCount(2);
    grid->m_CellSpacing = 6;
    grid->m_TopBuffer = 10;
    grid->m_BottomBuffer = 4;
    grid->m_HorizontalAllignment = StretchyGrid::HorizontalAllignment::Left;
    grid->m_VerticalAllignment = StretchyGrid::VerticalAllignment::Top;
    grid->Reposition();
    // w = 150; rows 46 apart (first child's 40 + spacing); the top buffer is not in the positions.
    ExpectAt(At(0), {-150, 0}, "0");
    ExpectAt(At(1), {0, 0}, "1");
    ExpectAt(At(2), {-150, -46}, "2");
    ExpectAt(At(4), {-150, -92}, "4");
    ExpectAt(SizeOf(1), {144, 25}, "a column less one spacing wide, its own height");
    // Five children in two columns make three rows: buffers 10 + 4, rows 3 * 40 and two gaps of 6
    // between them, 146 in all.
    EXPECT_FLOAT_EQ(grid->Height(), 10 + 120 + 4 + 12);

    RectTransform* empty = MakeParent({300, 0}, {});
    auto* none = empty->GetGameObject()->AddComponent<StretchyGrid>();
    none->m_TopBuffer = 10;
    none->m_BottomBuffer = 4;
    none->Reposition();
    // Without children no row is counted and only the buffers remain. The vertical grid differs
    // here: it keeps the height of one row even when no child counts.
    EXPECT_FLOAT_EQ(none->Height(), 14);
}

TEST_F(LayoutListTest, GridsWithoutColumnsAreReportedAndLaidOutInOne)
{
    RectTransform* parent = MakeParent({300, 0}, {{40, 20}, {40, 20}});
    auto* grid = parent->GetGameObject()->AddComponent<VerticalGrid>();
    grid->m_FixedWidth = true;
    grid->m_Width = 0;
    grid->m_CellSpacing = 0;
    grid->Reposition();
    // With the count of 0 taken as one column, the cell is 300 wide and 300 * 0.5 = 150 high. The
    // second child is centred in the second row, at -(150 + 75) = -225.
    ExpectAt(At(1), {0, -225}, "one column 300 wide, rows 150 high");
    // These children are appended to m_Children behind those of the first grid, so numbers 0 and 1
    // still mean the first grid's.
    RectTransform* other = MakeParent({300, 0}, {{40, 20}, {40, 20}});
    auto* stretchy = other->GetGameObject()->AddComponent<StretchyGrid>();
    stretchy->ColCount(0);
    stretchy->Reposition();
    // A float division by a column count of 0 would give infinity or NaN and carry on into the
    // height without stopping the program, so the test looks for a finite result.
    EXPECT_TRUE(std::isfinite(stretchy->Height()));
    // The count covers both grids, so the stretchy grid's zero columns must be reported as well as
    // the vertical grid's.
    EXPECT_EQ(m_Log->Count(Engine::LogType::Warning), 2u);
}
} // namespace
} // namespace WidgetTests
