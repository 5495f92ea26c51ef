// Item pools and virtualised lists and grids: the pool grows by cloning its template (reported once
// per clone); only the rows in view are written into items, row r always into pool item r mod Count;
// a scripted drag of the scroll view reuses the items; grids lay out cells in reading order, an end
// card after the last cell, and take their columns from the window once it has a width.

#include "WidgetTest.h"

#include "core/ItemInitializer.h"
#include "ui/PooledGrid.h"
#include "ui/PooledList.h"
#include "ui/PrefabList.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/Transform.h"
#include "Engine/UI/ScrollRect.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>

namespace WidgetTests
{
namespace
{
using Engine::Vector2;
using Engine::UI::RectTransform;

// A row widget that remembers the row last written into it.
class RowItem final : public Engine::Behaviour
{
public:
    // -1 means that no row has been written yet; real rows start at 0.
    int m_Row = -1;
    int m_Writes = 0;
};

// Stands for one row of data. The list calls Initialize when that row gets a pool item, so the
// writes it counts are the rows the list has really filled in.
class RowInitializer final : public ItemInitializer<RowItem>
{
public:
    // The counter is shared by the initializers of a test and is used without a null check, so it
    // must be valid and outlive them. The fixture's m_Writes does.
    RowInitializer(int row, int* writes) : m_Row(row), m_TotalWrites(writes) {}
    void Initialize(RowItem& item) override
    {
        item.m_Row = m_Row;
        ++item.m_Writes;
        ++*m_TotalWrites;
    }
    int m_Row;
    int* m_TotalWrites;
};

// The bare pool, with no window or scrolling, for testing growth and clearing alone.
class RowPool final : public PrefabList<RowItem>
{
};
class RowList final : public PooledList<RowItem>
{
};
class CellGrid final : public PooledGrid<RowItem>
{
};

// Builds a 300 x 200 window with a content rect under it, which carries the list component and is
// the parent of the pool items. Tests add rows, move the content, and compare the write count with
// the number of rows that should have come into view.
class PooledListTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        // Registered before MakeItem adds the first RowItem.
        Engine::ComponentRegistry::RegisterComponent<RowItem>("TestRowItem").Field("m_Row", &RowItem::m_Row);
        m_Window = Rect("Window", Root(), {300, 200});
        Tappable(m_Window);
        // The height starts at 0 because the list sets it from its rows.
        m_Content = TopRect("Content", m_Window, {300, 0});
    }

    // An item of that size anchored at the content's top left, inactive (as pool items rest).
    RectTransform* MakeItem(const std::string& name, Vector2 size)
    {
        RectTransform* rect = Rect(name, m_Content, size);
        // Anchors and pivot at the top left make an item's anchored position its offset from the
        // content's corner, so row r sits at minus r times the pitch.
        rect->SetAnchorMin({0, 1});
        rect->SetAnchorMax({0, 1});
        rect->SetPivot({0, 1});
        rect->GetGameObject()->AddComponent<RowItem>();
        rect->GetGameObject()->SetActive(false);
        return rect;
    }

    // Puts the list on the content and hands it a ready pool. poolSize must be at least 1, since
    // the template is taken from the front of the pool.
    template <class L> L* MakeList(int poolSize, Vector2 itemSize)
    {
        auto* list = m_Content->GetGameObject()->AddComponent<L>();
        // A plain PrefabList has no m_Window member, so this branch must be dropped at compile
        // time for RowPool and not merely skipped at run time.
        if constexpr (std::is_base_of_v<PooledBase, L>)
        {
            list->m_Window = m_Window;
        }
        for (int i = 0; i < poolSize; ++i)
        {
            list->m_List.emplace_back(MakeItem("Item" + std::to_string(i), itemSize)
                                          ->GetGameObject()
                                          ->template GetComponent<RowItem>());
        }
        // The template is pool item 0 itself, so a clone takes on the state that item is in,
        // inactive unless a test has changed it.
        list->m_Prefab = list->m_List.front();
        return list;
    }

    template <class L> void AddRows(L* list, int rows)
    {
        // Numbers start at 0 on each call, so rows added by a second call repeat earlier numbers;
        // m_Row equals the list index only for the first batch.
        for (int r = 0; r < rows; ++r)
        {
            // The list takes ownership of the initializer, while the counter stays with the
            // fixture.
            list->Add(std::make_unique<RowInitializer>(r, &m_Writes));
        }
    }

    // A positive y moves the content up and brings later rows into view. This only moves it; a
    // test with no scroll view bound must then call Reposition, OnScroll or ResetList.
    void ScrollTo(float y) { m_Content->SetAnchoredPosition({0, y}); }

    // Every row in [first, first + count) is shown by pool item row mod Count, at its place.
    template <class L> void ExpectRows(L* list, int first, int count, float pitch)
    {
        for (int r = first; r < first + count; ++r)
        {
            // The pool is used as a ring: with 6 items, row 20 is in item 2 and row 24 in item 0.
            RowItem* item = list->Item(r % list->Count());
            // Being in a helper, this assertion ends the helper on failure, not the calling test.
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->m_Row, r) << "row " << r;
            EXPECT_TRUE(item->GetGameObject()->GetActiveSelf()) << "row " << r;
            EXPECT_FLOAT_EQ(RectTransform::Of(item)->GetAnchoredPosition().y, -pitch * static_cast<float>(r))
                << "row " << r;
        }
    }

    RectTransform* m_Window = nullptr;
    RectTransform* m_Content = nullptr;
    // Tests set it back to 0 just before the step they check, so that the first fill is not
    // counted.
    int m_Writes = 0;
};

TEST_F(PooledListTest, APoolGrowsByCloningItsTemplateAndReportsEachClone)
{
    RowPool* pool = MakeList<RowPool>(3, {50, 20});
    pool->GetGameObject()->SetName("Pool");
    // Asking for index 5 of a pool of 3 makes items 3, 4 and 5, so one call can clone several
    // times.
    RowItem* fifth = pool->Item(5);
    ASSERT_NE(fifth, nullptr);
    EXPECT_EQ(pool->Count(), 6);
    int warnings = 0;
    for (const Engine::LogLine& line : m_Log->GetLines())
    {
        // Compares the whole line, so a clone reported with its own index, such as 3 or 4, would
        // not be counted.
        warnings += line.Text == "Increasing list size during runtime: Pool 5" ? 1 : 0;
    }
    EXPECT_EQ(warnings, 3) << "one per clone, each naming the asked index";
    EXPECT_FALSE(fifth->GetGameObject()->GetActiveSelf()) << "a clone starts in the template's state";
    EXPECT_EQ(fifth->GetTransform()->GetParent(), pool->GetTransform());

    pool->Item(1)->GetGameObject()->SetActive(true);
    // Item 1 was switched on just before, so the check shows that Clear turns it off and does not
    // merely find it off.
    pool->Clear();
    EXPECT_FALSE(pool->Item(1)->GetGameObject()->GetActiveSelf());
    EXPECT_EQ(pool->Count(), 6) << "Clear keeps the items";
}

TEST_F(PooledListTest, ResettingAListFillsTheRowsInViewFromTheScrollPosition)
{
    // Rows 40 high with 10 spacing: pitch 50; a 200-high window shows ceil(200 / 50) + 1 = 5 rows.
    const struct
    {
        const char* Name;
        int Rows;
        float Scroll;
        int First;
        int Shown;
    } cases[] = {
        {"empty", 0, 0, 0, 0},
        {"fewer rows than the window holds", 3, 120, 0, 3},
        {"scrolled above the top", 20, -80, 0, 5},
        {"scrolled into the list", 20, 130, 2, 5},
        {"beyond the end after the list shrank", 8, 500, 3, 5},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        RowList* list = MakeList<RowList>(6, {280, 40});
        list->m_Spacing = 10;
        AddRows(list, c.Rows);
        ScrollTo(c.Scroll);
        m_Writes = 0;
        list->ResetList();
        EXPECT_EQ(m_Writes, c.Shown);
        EXPECT_EQ(list->InitializerStartIndex(), c.First);
        EXPECT_EQ(list->PrefabStartIndex(), c.First % 6);
        ExpectRows(list, c.First, c.Shown, 50);
        // The height counts the spacing after the last row too: 3 rows make 150, not 140.
        EXPECT_FLOAT_EQ(list->Height(), 50.0f * static_cast<float>(c.Rows));
        EXPECT_EQ(list->Count(), 6) << "nothing cloned";
        // The content rect is reused by the next row of the table, so the list component and the
        // pool items are both removed from it.
        Engine::DestroyImmediate(list);
        // Loops over a copy, because destroying a child changes the content's own list of
        // children.
        for (RectTransform* child : std::vector<RectTransform*>(m_Content->GetChildRects()))
        {
            Engine::DestroyImmediate(child->GetGameObject());
        }
    }
}

TEST_F(PooledListTest, ADraggedListReusesItsItemsAndWritesOnlyTheRowsThatEnter)
{
    RowList* list = MakeList<RowList>(6, {280, 40});
    list->m_Spacing = 10;
    // 200 rows make the content 10000 high, so the drag ends far from the bottom and clamping does
    // not cut it short.
    AddRows(list, 200);
    auto* scroll = m_Window->GetGameObject()->AddComponent<Engine::UI::ScrollRect>();
    scroll->SetContent(m_Content);
    scroll->SetHorizontal(false);
    // With no inertia the content stays where the finger leaves it, so the position read below is
    // final.
    scroll->SetInertia(false);
    scroll->SetMovementType(Engine::UI::ScrollRect::MovementType::Clamped);
    // Bound by method name, as scene data does it. Without this call the drag would move the
    // content but never tell the list.
    ASSERT_TRUE(scroll->GetOnValueChanged().AddPersistentCall(list, "OnScroll")) << "the scene's binding";
    list->ResetList();
    Frames(1);
    // The first fill has written rows 0 to 4; from here on only the drag's writes count.
    m_Writes = 0;
    const int children = m_Content->GetTransform()->GetChildCount();

    // The finger pushes the list up by 600 pixels: twelve rows.
    const Vector2 start = ScreenPoint(m_Window);
    Engine::UI::PointerScript().Press(start).MoveTo(start + Vector2{0, 600}, 40).Release().Run(Runtime());
    Frames(1);

    const float scrolled = m_Content->GetAnchoredPosition().y;
    EXPECT_GT(scrolled, 500.0f);
    // The exact distance is not assumed; the first row follows from where the content stopped. A
    // stop at 590 would give 11.8, cut to row 11.
    const int first = static_cast<int>(scrolled / 50.0f);
    EXPECT_EQ(list->InitializerStartIndex(), first);
    ExpectRows(list, first, 5, 50);
    // Rows 0 to 4 were already there, so the rows that enter are 5 to first + 4, which is first
    // rows in number. A first row of 11 means rows 5 to 15, or 11 writes.
    EXPECT_EQ(m_Writes, first) << "one write per row that came into view";
    EXPECT_EQ(list->Count(), 6);
    EXPECT_EQ(m_Content->GetTransform()->GetChildCount(), children) << "scrolling creates nothing";
    EXPECT_FLOAT_EQ(list->Height(), 50.0f * 200.0f) << "Reposition keeps the height";
}

TEST_F(PooledListTest, AJumpPastThePoolSizeRewritesOnlyCountRows)
{
    RowList* list = MakeList<RowList>(6, {280, 40});
    list->m_Spacing = 10;
    AddRows(list, 100);
    list->ResetList();
    m_Writes = 0;
    ScrollTo(20 * 50);
    list->Reposition();
    // The jump passes 20 rows, but there are just 6 items to fill, so the work is capped at Count
    // instead of growing with the distance.
    EXPECT_EQ(m_Writes, 6) << "the last Count rows of the new window";
    ExpectRows(list, 20, 5, 50);
    m_Writes = 0;
    // 910 / 50 = 18.2, so row 18 is first: two rows back, fewer than the pool holds, and so just
    // the rows that enter are written.
    ScrollTo(18 * 50 + 10);
    list->OnScroll();
    EXPECT_EQ(m_Writes, 2) << "rows 18 and 19 entered at the top";
    ExpectRows(list, 18, 5, 50);

    // Rows added without a reset appear only as they scroll into view; the height waits for Resize.
    AddRows(list, 10);
    // Still 100 rows times 50; adding does not touch the height. After Resize the 110 rows give
    // 5500.
    EXPECT_FLOAT_EQ(list->Height(), 5000.0f);
    list->Resize();
    EXPECT_FLOAT_EQ(list->Height(), 5500.0f);
}

// Widens the window and content to 330, so that three cells of 100 leave 30 over to share out as
// gaps.
class PooledGridTest : public PooledListTest
{
protected:
    void SetUp() override
    {
        PooledListTest::SetUp();
        m_Window->SetSizeDelta({330, 200});
        m_Content->SetSizeDelta({330, 0});
    }
    // Cells 100 x 50 with 10 vertical spacing in a 330-wide window: 3 columns, gap 7.5, pitch 60.
    CellGrid* MakeGrid(int poolSize)
    {
        CellGrid* grid = MakeList<CellGrid>(poolSize, {100, 50});
        grid->m_VertSpacing = 10;
        grid->m_FooterSpace = 20;
        return grid;
    }
    // The expected place of a cell, worked out apart from the grid. The gap is (330 - 3 * 100) / 4
    // = 7.5, on both sides and between cells, and the first row starts 10 below the top. Cell 4 is
    // column 1, row 1: x 115, y -70.
    static Vector2 CellAt(int cell)
    {
        return {7.5f + 107.5f * static_cast<float>(cell % 3), -10.0f - 60.0f * static_cast<float>(cell / 3)};
    }
};

TEST_F(PooledGridTest, CellsGoInReadingOrderWithEqualGapsAndTheContentLeavesRoomForTheFooter)
{
    // 15 items for 10 cells, so the test can also see that an item without a cell stays inactive.
    CellGrid* grid = MakeGrid(15);
    AddRows(grid, 10);
    grid->ResetList();
    grid->Reposition(true);
    EXPECT_EQ(grid->Columns(), 3);
    EXPECT_FLOAT_EQ(grid->AlignedXSpacing(), 7.5f);
    // Ten cells in three columns need four rows, the last with one cell.
    EXPECT_EQ(grid->Rows(), 4);
    for (int cell = 0; cell < 10; ++cell)
    {
        RowItem* item = grid->Item(cell);
        EXPECT_EQ(item->m_Row, cell);
        EXPECT_EQ(RectTransform::Of(item)->GetAnchoredPosition(), CellAt(cell)) << "cell " << cell;
    }
    EXPECT_FALSE(grid->Item(10)->GetGameObject()->GetActiveSelf()) << "no cell for it";
    EXPECT_FLOAT_EQ(grid->Height(), 60 * 4 + 20);

    // Clear drops the rows as well as hiding the items: 2 cells on top of the old 10 would be 260
    // high, not 200.
    grid->Clear();
    AddRows(grid, 2);
    grid->ResetList();
    EXPECT_FLOAT_EQ(grid->Height(), 200) << "never shorter than the window";
    // The header takes 150 of the window's 200 and leaves 50. One row and the footer need 60 + 20
    // = 80, which is more, so the height is 80.
    grid->m_Header = Rect("Header", m_Window, {330, 150});
    grid->ResetList();
    EXPECT_FLOAT_EQ(grid->Height(), 80)
        << "the window less the header is shorter than one row and the footer";
}

TEST_F(PooledGridTest, AnEndCardTakesTheCellAfterTheLast)
{
    CellGrid* grid = MakeGrid(15);
    // Made like a pool item and placed under the content, but never added to m_List.
    RectTransform* card = MakeItem("EndCard", {100, 50});
    grid->m_EndCard = card->GetGameObject()->GetComponent<RowItem>();
    grid->ResetList();
    // The card counts as a cell, so a grid with no data still has one row.
    EXPECT_EQ(grid->Rows(), 1);
    EXPECT_TRUE(card->GetGameObject()->GetActiveSelf());
    EXPECT_EQ(card->GetAnchoredPosition(), CellAt(0)) << "no cells: the first cell";
    EXPECT_FLOAT_EQ(grid->Height(), 200) << "max(60 + 20, window 200)";

    AddRows(grid, 5);
    grid->ResetList();
    // Five cells fill 0 to 4, so the card takes cell 5: column 2, row 1, at x 222.5 and y -70.
    // That makes six cells in two rows.
    EXPECT_EQ(card->GetAnchoredPosition(), CellAt(5));
    EXPECT_EQ(grid->Rows(), 2);
    EXPECT_EQ(grid->Count(), 15) << "the end card never comes from the pool";
}

TEST_F(PooledGridTest, ScrollingToAPartlyFilledLastRowSkipsTheMissingCells)
{
    CellGrid* grid = MakeGrid(15);
    AddRows(grid, 38); // 13 rows, the last holding 2 cells
    grid->ResetList();
    grid->Reposition(true);
    // Five rows in view (ceil(200 / 60) + 1): the last first row is 8.
    ScrollTo(7 * 60);
    // Brings the grid to rows 7 to 11, cells 21 to 35, so that the next scroll lets in one new
    // row.
    grid->Reposition(false);
    m_Writes = 0;
    // 485 / 60 is a little over 8, so rows 8 to 12 are in view. Row 12 would hold cells 36, 37 and
    // 38, but 38 rows of data end at cell 37.
    ScrollTo(8 * 60 + 5);
    grid->OnScroll();
    EXPECT_EQ(grid->InitializerStartIndex(), 8);
    EXPECT_EQ(m_Writes, 2) << "cells 37 and 36; 38 does not exist";
    // 37 mod 15 is 7, so this is pool item 7, reused from an earlier cell.
    EXPECT_EQ(grid->Item(37 % 15)->m_Row, 37);
    EXPECT_EQ(RectTransform::Of(grid->Item(37 % 15))->GetAnchoredPosition(), CellAt(37));
}

TEST_F(PooledGridTest, AWindowWithoutWidthAtTheFirstLayoutGetsItsColumnsWhenItHasOne)
{
    // A window not laid out yet: 0 / 100 gives no columns, and the grid has to use 1 so that rows
    // can still be worked out, here 9 for 9 cells.
    m_Window->SetSizeDelta({0, 200});
    CellGrid* grid = MakeGrid(15);
    AddRows(grid, 9);
    grid->ResetList();
    grid->Reposition(true);
    EXPECT_EQ(grid->Columns(), 1) << "never 0 columns";
    EXPECT_EQ(grid->Rows(), 9);

    m_Window->SetSizeDelta({330, 200});
    // The window got its width with no reset in between, so Reposition itself has to notice it and
    // move the cells already placed in one column.
    grid->Reposition(false);
    EXPECT_EQ(grid->Columns(), 3) << "the column count follows the window's width";
    for (int cell = 0; cell < 9; ++cell)
    {
        EXPECT_EQ(RectTransform::Of(grid->Item(cell))->GetAnchoredPosition(), CellAt(cell))
            << "cell " << cell;
    }
    grid->Resize();
    EXPECT_FLOAT_EQ(grid->Height(), 3 * 60);
}

TEST_F(PooledListTest, EveryListTypeIsRegisteredForSceneFiles)
{
    // These names are plain strings that the compiler cannot check against the classes, so a
    // renamed or unregistered type shows up here.
    for (const char* name : {"DividerList",
                             "UpgradeButtonList",
                             "StationLinkList",
                             "StationStatsBarList",
                             "StatWidgetList",
                             "StationBarList",
                             "SaveBarList",
                             "MapEditorBuildMenuItemList",
                             "DropCardDayList",
                             "ManagerBarList",
                             "ManagerFilterToggleList",
                             "ManagerLevelInfoList",
                             "ManagerPreferenceList",
                             "LeaderboardRewardList",
                             "LeaderboardRewardsList",
                             "PercentChanceList",
                             "BoostBarPooledList",
                             "ManagerBarPooledList",
                             "LeaderboardEntryPooledList",
                             "ManagerCellPooledGrid"})
    {
        const Engine::TypeInfo* info = Engine::ComponentRegistry::Find(name);
        // Stops the test at the first unknown name, since info is dereferenced right below.
        ASSERT_NE(info, nullptr) << name;
        // A scene sets fields by name, so a list type whose m_Prefab is not registered could be
        // created but not given its template.
        EXPECT_NE(info->FindField("m_Prefab"), nullptr) << name;
        std::string error;
        EXPECT_NE(info->TryCreate(error), nullptr) << name << ": " << error;
    }
    // The scrolling types need more than the template: the grid's spacing and the window must also
    // be registered fields. One grid and one pooled list are checked for them.
    EXPECT_NE(Engine::ComponentRegistry::Find("ManagerCellPooledGrid")->FindField("m_VertSpacing"), nullptr);
    EXPECT_NE(Engine::ComponentRegistry::Find("BoostBarPooledList")->FindField("m_Window"), nullptr);
}
} // namespace
} // namespace WidgetTests
