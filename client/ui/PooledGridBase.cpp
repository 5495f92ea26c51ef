/*
 * Maps a long run of cells onto a small pool of items while the grid scrolls. Reposition measures
 * the row pitch and the columns, works out the first row in view and fills either the cells that
 * entered or, through FillView, the whole view. Cell c is shown by pool item c % Count(), so cells
 * that stay in view keep their item while the pool size is unchanged. The column count and gap are
 * cached in members that PlaceOf reads, so Columns() has to run before anything is placed.
 */
#include "ui/PooledGridBase.h"

#include "ui/LayoutSize.h"

#include "Engine/GameObject.h"
#include "Engine/UI/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
// trunc(value) clamped into [low, high]; not-a-number reads as low.
int TruncClamped(float value, int low, int high)
{
    // The negated test also catches not-a-number, for which every comparison is false.
    if (!(value >= static_cast<float>(low)))
    {
        return low;
    }
    // Tested before the cast, because converting a float that does not fit an int is undefined;
    // infinity ends here too.
    if (value >= static_cast<float>(high))
    {
        return high;
    }
    return std::clamp(static_cast<int>(std::trunc(value)), low, high);
}

const Engine::UI::RectTransform* RectOf(const Engine::Component* item)
{
    return item != nullptr ? Engine::UI::RectTransform::Of(item) : nullptr;
}
} // namespace

float PooledGridBase::ChildHeight()
{
    const Engine::UI::RectTransform* rect = RectOf(ItemAt(0));
    return (rect != nullptr ? rect->GetHeight() : 0.0f) + m_VertSpacing;
}

float PooledGridBase::ChildWidth()
{
    // No gap is added, unlike in ChildHeight: the horizontal gap is derived from this width in
    // UpdateColumns.
    const Engine::UI::RectTransform* rect = RectOf(ItemAt(0));
    return rect != nullptr ? rect->GetWidth() : 0.0f;
}

bool PooledGridBase::UpdateColumns()
{
    const Engine::UI::RectTransform* window = m_Window.Get();
    const float windowWidth = window != nullptr ? window->GetWidth() : 0.0f;
    const float childWidth = ChildWidth();
    // Exact float comparison is enough here, since both sides are stored copies of earlier
    // readings and not results of arithmetic.
    if (m_Columns >= 1 && windowWidth == m_ColumnsWindowWidth && childWidth == m_ColumnsChildWidth)
    {
        return false;
    }
    const int before = m_Columns;
    // Never 0: a grid laid out before its window has a width (or with an item without width) shows
    // one column until the widths allow more.
    int columns = 1;
    // Guards the division below against an item without width.
    if (childWidth > 0.0f)
    {
        columns = std::max(1, TruncClamped(std::floor(windowWidth / childWidth), 0, 1 << 20));
    }
    m_Columns = columns;
    // With a window of 1000 and items of 300 there are 3 columns, and the remaining 100 is split
    // into 4 gaps of 25. A window narrower than one item gives a negative gap: 200 and 300 make
    // (200 - 300) / 2 = -50.
    m_AlignedXSpacing =
        (windowWidth - childWidth * static_cast<float>(columns)) / static_cast<float>(columns + 1);
    m_ColumnsWindowWidth = windowWidth;
    m_ColumnsChildWidth = childWidth;
    // The first computation starts from -1 and does not count as a change.
    return before >= 1 && before != columns;
}

int PooledGridBase::Columns()
{
    // Columns may be called many times between two layouts, so a change is kept until Reposition
    // consumes it. UpdateColumns stands on the left because || would skip it once the flag is set.
    m_ColumnsChanged = UpdateColumns() || m_ColumnsChanged;
    return m_Columns;
}

float PooledGridBase::AlignedXSpacing()
{
    Columns();
    return m_AlignedXSpacing;
}

int PooledGridBase::Rows()
{
    // The end card takes a cell of its own: 11 cells and a card in 4 columns make 3 rows, 12 cells
    // and a card make 4.
    const int cells = InitializerCount() + (m_EndCard.Get() != nullptr ? 1 : 0);
    return static_cast<int>(std::ceil(static_cast<float>(cells) / static_cast<float>(Columns())));
}

float PooledGridBase::FooterHeight() const
{
    const Engine::UI::RectTransform* footer = m_Footer.Get();
    return footer != nullptr ? footer->GetHeight() : m_FooterSpace;
}

float PooledGridBase::HeaderHeight() const
{
    const Engine::UI::RectTransform* header = m_Header.Get();
    return header != nullptr ? header->GetHeight() : 0.0f;
}

float PooledGridBase::Height() const
{
    const Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Of(this);
    return rect != nullptr ? rect->GetHeight() : 0.0f;
}

// Relies on Reposition having checked that count is not 0 and that the pitch is positive and
// finite.
void PooledGridBase::FillView(int firstRow, int count)
{
    const Engine::UI::RectTransform* window = m_Window.Get();
    const float h = window != nullptr ? window->GetHeight() : 0.0f;
    const float pitch = ChildHeight();
    const int columns = Columns();
    const int cells = InitializerCount();
    const int start = (firstRow * columns) % count;
    // min(n, ceil(H / a + 1) x C)
    const int inView = TruncClamped(std::ceil(h / pitch + 1.0f), 0, 1 << 20);
    // The product is taken in long long, as up to 2^20 rows times the columns can exceed an int.
    const int k = static_cast<int>(std::min<long long>(cells, static_cast<long long>(inView) * columns));
    for (int i = 0; i < k; ++i)
    {
        const int cell = firstRow * columns + i;
        if (cell >= cells)
        {
            // Cell numbers only rise in this loop, so nothing after the first one past the end can
            // exist.
            break;
        }
        InitializeItem(cell, (start + i) % count);
    }
}

void PooledGridBase::Reposition(bool refresh)
{
    // Measured before Count() is read, because asking for item 0 can clone it into an empty pool.
    const float pitch = ChildHeight();
    const int count = Count();
    if (count == 0)
    {
        ReportLayout("has no items to show its cells in");
        return;
    }
    if (!(pitch > 0.0f) || !std::isfinite(pitch))
    {
        ReportLayout("has cells without height");
        return;
    }
    // This call may set m_ColumnsChanged, so the flag is read after it.
    const int columns = Columns();
    if (m_ColumnsChanged)
    {
        // The cells in view belong to other items now.
        m_ColumnsChanged = false;
        refresh = true;
    }
    const Engine::UI::RectTransform* window = m_Window.Get();
    const float h = window != nullptr ? window->GetHeight() : 0.0f;
    const int rows = Rows();
    const int cells = InitializerCount();
    // The extra row covers a view that starts partway through a row. With 20 cells in 3 columns, a
    // pitch of 100 and a window of 250, rows is 7 and visibleRows 3 + 1 = 4, so first stops at 3.
    const int visibleRows = std::min(rows, TruncClamped(std::ceil(h / pitch), 0, rows) + 1);
    const int first = TruncClamped(GetPosition().y / pitch, 0, rows - visibleRows);
    // In a grid this member holds a row, not a cell index; the early returns above leave it at the
    // last row laid out.
    const int old = m_InitializerStartIndex;
    const int start = (first * columns) % count;
    const long long moved = static_cast<long long>(std::abs(first - old)) * columns;
    // Capped at the pool size, so a long jump writes each item at most once.
    const int entered = static_cast<int>(std::min<long long>(moved, count));
    if (refresh)
    {
        FillView(first, count);
    }
    else if (first < old)
    {
        // The rows that entered at the top, in reading order.
        for (int i = 0; i < entered; ++i)
        {
            const int cell = first * columns + i;
            if (cell >= cells)
            {
                break;
            }
            InitializeItem(cell, (start + i) % count);
        }
    }
    else if (first > old)
    {
        // The cells that entered at the bottom, from the last cell in view backward; cells past the
        // end are skipped but count.
        for (int j = 0; j < entered; ++j)
        {
            // From first row 1 to 2 with 3 columns, 4 visible rows and 12 items, cells 17, 16 and
            // 15 go to items 5, 4 and 3, which held the row that left.
            const int cell = (first + visibleRows) * columns - 1 - j;
            if (cell < cells)
            {
                InitializeItem(cell, cell % count);
            }
        }
    }
    m_InitializerStartIndex = first;
    m_PrefabStartIndex = start;
}

void PooledGridBase::ResetList()
{
    Engine::Component* endCard = m_EndCard.Get();
    if (endCard != nullptr)
    {
        endCard->GetGameObject()->SetActive(false);
    }
    Reposition(true);
    const Engine::UI::RectTransform* window = m_Window.Get();
    const float h = window != nullptr ? window->GetHeight() : 0.0f;
    // The content never gets shorter than the window less the header: 3 rows of 100 with a footer
    // of 50 need 350, but a window of 600 under a header of 80 makes it 520.
    LayoutSize::SetHeight(
        Engine::UI::RectTransform::Of(this),
        std::max(ChildHeight() * static_cast<float>(Rows()) + FooterHeight(), h - HeaderHeight()));
    if (endCard != nullptr)
    {
        if (Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Of(endCard))
        {
            rect->SetAnchoredPosition(PlaceOf(InitializerCount(), *rect));
        }
        endCard->GetGameObject()->SetActive(true);
    }
}

void PooledGridBase::Resize()
{
    LayoutSize::SetHeight(Engine::UI::RectTransform::Of(this), ChildHeight() * static_cast<float>(Rows()));
}

void PooledGridBase::OnScroll()
{
    Reposition(false);
}

Engine::Vector2 PooledGridBase::PlaceOf(int initializerIndex, const Engine::UI::RectTransform& item) const
{
    // Columns and gap as last computed (the layout that places the item computed them first).
    const int columns = std::max(m_Columns, 1);
    const float s = m_AlignedXSpacing;
    const float v = m_VertSpacing;
    const float w = item.GetWidth();
    const float h = item.GetHeight();
    // With s = 25, w = 300, v = 10, h = 90 and 3 columns, cell 4 is in column 1 of row 1 and lands
    // at (350, -110).
    return {s + (s + w) * static_cast<float>(initializerIndex % columns),
            -v - (h + v) * static_cast<float>(initializerIndex / columns)};
}
