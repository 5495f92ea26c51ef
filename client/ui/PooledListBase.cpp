/*
 * Shows a long vertical list through a small pool of items. ResetList and Reposition both start
 * with Measure, which fills a View with the pitch and the range of rows in view; the first then
 * writes that whole range, the second only the rows that differ from the last recorded first row.
 * Row r uses pool item r % Count() in both, so a row that stays in view is not written again.
 */
#include "ui/PooledListBase.h"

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
    if (!(value >= static_cast<float>(low)))
    {
        return low;
    }
    if (value >= static_cast<float>(high))
    {
        return high;
    }
    return std::clamp(static_cast<int>(std::trunc(value)), low, high);
}
} // namespace

float PooledListBase::ChildHeight()
{
    const Engine::Component* first = ItemAt(0);
    const Engine::UI::RectTransform* rect = first != nullptr ? Engine::UI::RectTransform::Of(first) : nullptr;
    return (rect != nullptr ? rect->GetHeight() : 0.0f) + m_Spacing;
}

float PooledListBase::Height() const
{
    const Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Of(this);
    return rect != nullptr ? rect->GetHeight() : 0.0f;
}

bool PooledListBase::Measure(View& window)
{
    // ChildHeight comes before the Count() test because it can clone item 0 into an empty pool.
    window.Pitch = ChildHeight();
    if (Count() == 0)
    {
        ReportLayout("has no items to show its rows in");
        return false;
    }
    if (!(window.Pitch > 0.0f) || !std::isfinite(window.Pitch))
    {
        ReportLayout("has rows without height");
        return false;
    }
    const Engine::UI::RectTransform* view = m_Window.Get();
    const float h = view != nullptr ? view->GetHeight() : 0.0f;
    window.Rows = InitializerCount();
    // ceil(H / a) + 1, at most the row count.
    window.Visible = std::min(window.Rows, TruncClamped(std::ceil(h / window.Pitch), 0, window.Rows) + 1);
    // Scrolling past the end is clamped: in that example a position of 1730 reads as row 17 and
    // becomes 16. An empty list gives 0 for both Visible and First.
    window.First = TruncClamped(GetPosition().y / window.Pitch, 0, window.Rows - window.Visible);
    return true;
}

void PooledListBase::ResetList()
{
    View window;
    if (!Measure(window))
    {
        return;
    }
    const int count = Count();
    // Recorded so that the next Reposition compares against the rows written here.
    m_InitializerStartIndex = window.First;
    m_PrefabStartIndex = window.First % count;
    for (int i = 0; i < window.Visible; ++i)
    {
        InitializeItem(window.First + i, (m_PrefabStartIndex + i) % count);
    }
    LayoutSize::SetHeight(Engine::UI::RectTransform::Of(this),
                          window.Pitch * static_cast<float>(window.Rows));
}

void PooledListBase::Reposition()
{
    View window;
    if (!Measure(window))
    {
        return;
    }
    const int count = Count();
    const int first = window.First;
    const int old = m_InitializerStartIndex;
    const int start = first % count;
    // A jump longer than the pool writes each item once and no more.
    const int entered = std::min(std::abs(first - old), count);
    if (first < old)
    {
        // The rows that entered at the top, topmost first.
        for (int j = 0; j < entered; ++j)
        {
            InitializeItem(first + j, (start + j) % count);
        }
    }
    else if (first > old)
    {
        // The rows that entered at the bottom, from the last row in view upward.
        for (int j = 0; j < entered; ++j)
        {
            // Moving from first row 2 to 3 with 4 visible rows and 6 items writes row 6 into item
            // 0, the item with the wrapped index.
            const int row = first + window.Visible - 1 - j;
            InitializeItem(row, row % count);
        }
    }
    m_InitializerStartIndex = first;
    m_PrefabStartIndex = start;
}

void PooledListBase::Resize()
{
    LayoutSize::SetHeight(Engine::UI::RectTransform::Of(this),
                          ChildHeight() * static_cast<float>(InitializerCount()));
}

void PooledListBase::OnScroll()
{
    Reposition();
}

Engine::Vector2 PooledListBase::PlaceOf(int initializerIndex, const Engine::UI::RectTransform& item) const
{
    return {0.0f, -(item.GetHeight() + m_Spacing) * static_cast<float>(initializerIndex)};
}
