/*
 * Keeps the type-erased rows of a pooled list and writes them into pool items on request. Derived
 * classes decide which row goes to which item and supply its place through PlaceOf; InitializeItem
 * does the writing. Each write stamps the item with the current refill number, and EndRefill uses
 * the stamps to find the items that were not reused.
 */
#include "ui/PooledBase.h"

#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/UI/RectTransform.h"

#include <algorithm>
#include <string>

void PooledBase::Clear()
{
    PrefabListBase::Clear();
    m_Initializers.clear();
}

void PooledBase::BeginRefill()
{
    // Raising the number makes every earlier stamp stale at once, without touching an item.
    ++m_Refill;
    m_Initializers.clear();
}

void PooledBase::EndRefill()
{
    for (int i = 0; i < Count(); ++i)
    {
        const auto at = static_cast<std::size_t>(i);
        // An index past the end of m_FilledIn belongs to an item that never received a row, so it
        // is hidden as well.
        if (at < m_FilledIn.size() && m_FilledIn[at] == m_Refill)
        {
            continue;
        }
        if (Engine::Component* item = ItemAt(i))
        {
            item->GetGameObject()->SetActive(false);
        }
    }
}

Engine::UI::RectTransform* PooledBase::Window() const
{
    return m_Window.Get();
}

Engine::Vector2 PooledBase::GetPosition() const
{
    const Engine::UI::RectTransform* window = m_Window.Get();
    Engine::Vector2 sum;
    const Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Of(this);
    for (; rect != nullptr && rect != window; rect = rect->GetParentRectTransform())
    {
        sum += rect->GetAnchoredPosition();
    }
    // Running out of parents means the window was never met, which is also the case when m_Window
    // is not set.
    if (rect == nullptr && !m_ReportedWindow)
    {
        m_ReportedWindow = true;
        Engine::Debug::LogError("Pooled list " + GetGameObject()->GetName() +
                                ": its window is not an ancestor of the list");
    }
    return sum;
}

void PooledBase::AddSlot(std::unique_ptr<InitializerSlot> slot)
{
    m_Initializers.push_back(std::move(slot));
}

void PooledBase::InsertSlot(int index, std::unique_ptr<InitializerSlot> slot)
{
    // An index equal to the row count appends; anything further out is pulled to the nearest end.
    const int at = std::clamp(index, 0, InitializerCount());
    m_Initializers.insert(m_Initializers.begin() + at, std::move(slot));
}

const PooledBase::InitializerSlot* PooledBase::SlotAt(int index) const
{
    return index >= 0 && index < InitializerCount() ? m_Initializers[static_cast<std::size_t>(index)].get()
                                                    : nullptr;
}

void PooledBase::SortSlots(const std::function<bool(const InitializerSlot&, const InitializerSlot&)>& less)
{
    // Stable, so rows that compare equal keep their relative order.
    std::stable_sort(m_Initializers.begin(), m_Initializers.end(),
                     [&less](const std::unique_ptr<InitializerSlot>& a,
                             const std::unique_ptr<InitializerSlot>& b) { return less(*a, *b); });
}

void PooledBase::ReorderSlots(const std::vector<int>& order)
{
    const std::size_t count = m_Initializers.size();
    std::vector<bool> seen(count, false);
    // The whole order is checked before a row is moved, since moving out of the same index twice
    // would leave a null slot. For three rows {2, 0, 1} passes and puts the last row first, while
    // {0, 0, 1} is refused at the second 0.
    bool valid = order.size() == count;
    for (std::size_t i = 0; valid && i < count; ++i)
    {
        const int from = order[i];
        valid = from >= 0 && static_cast<std::size_t>(from) < count && !seen[static_cast<std::size_t>(from)];
        if (valid)
        {
            seen[static_cast<std::size_t>(from)] = true;
        }
    }
    if (!valid)
    {
        Engine::Debug::LogError("Pooled list " + GetGameObject()->GetName() +
                                ": a reorder that is not one of its rows; the order is kept");
        return;
    }
    std::vector<std::unique_ptr<InitializerSlot>> reordered;
    reordered.reserve(count);
    for (const int from : order)
    {
        reordered.push_back(std::move(m_Initializers[static_cast<std::size_t>(from)]));
    }
    m_Initializers = std::move(reordered);
}

void PooledBase::InitializeItem(int initializerIndex, int poolIndex)
{
    Engine::Component* item = ItemAt(poolIndex);
    InitializerSlot* slot = initializerIndex >= 0 && initializerIndex < InitializerCount()
                                ? m_Initializers[static_cast<std::size_t>(initializerIndex)].get()
                                : nullptr;
    if (item == nullptr || slot == nullptr)
    {
        return;
    }
    if (Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Of(item))
    {
        // Place and contents are set before the activation below, so an item that was hidden does
        // not appear with its old row.
        rect->SetAnchoredPosition(PlaceOf(initializerIndex, *rect));
    }
    slot->Initialize(*item);
    item->GetGameObject()->SetActive(true);
    const auto at = static_cast<std::size_t>(poolIndex);
    if (m_FilledIn.size() <= at)
    {
        // Items skipped over get the stamp 0, which differs from the current number once
        // BeginRefill has raised it.
        m_FilledIn.resize(at + 1, 0);
    }
    m_FilledIn[at] = m_Refill;
}

void PooledBase::ReportLayout(const char* what)
{
    // One flag covers all messages: after the first report, a different layout problem on this
    // component is not logged either.
    if (!m_ReportedLayout)
    {
        Engine::Debug::LogError("Pooled list " + GetGameObject()->GetName() + " " + what);
    }
    m_ReportedLayout = true;
}
