/*
 * Keeps behaviours sorted by attach order and lets them be added or removed while Walk is calling
 * them. Binary searches find places, Remove leaves a hole instead of shifting entries, and Compact
 * closes the holes when a walk has ended. Whenever entries do move, m_Layout changes, which tells
 * a walk to find its place again.
 */
#include "BehaviourList.h"

#include <algorithm>

namespace Engine::detail
{
std::size_t BehaviourList::LowerBound(std::uint64_t order) const
{
    const auto it =
        std::lower_bound(m_Entries.begin(), m_Entries.end(), order,
                         [](const Entry& entry, std::uint64_t value) { return entry.Order < value; });
    return static_cast<std::size_t>(it - m_Entries.begin());
}

// With orders 3, 5 and 9, After(5) is 2 while LowerBound(5) is 1. If 4 is inserted once a walk has
// visited 5, After(5) becomes 3, so the walk goes on to 9 without visiting 5 twice.
std::size_t BehaviourList::After(std::uint64_t order) const
{
    const auto it =
        std::upper_bound(m_Entries.begin(), m_Entries.end(), order,
                         [](std::uint64_t value, const Entry& entry) { return value < entry.Order; });
    return static_cast<std::size_t>(it - m_Entries.begin());
}

bool BehaviourList::Contains(std::uint64_t order) const
{
    const std::size_t index = LowerBound(order);
    return index < m_Entries.size() && m_Entries[index].Order == order && m_Entries[index].Target != nullptr;
}

void BehaviourList::Add(Behaviour& b, std::uint64_t order)
{
    const std::size_t index = LowerBound(order);
    if (index < m_Entries.size() && m_Entries[index].Order == order)
    {
        // Filling a hole moves no entry, so the layout number stays. An order already in use is
        // left alone, so two behaviours must not share one.
        if (m_Entries[index].Target == nullptr)
        {
            m_Entries[index].Target = &b;
            --m_Holes;
        }
        return;
    }
    m_Entries.insert(m_Entries.begin() + static_cast<std::ptrdiff_t>(index), Entry{order, &b});
    ++m_Layout;
}

void BehaviourList::Remove(Behaviour& b, std::uint64_t order)
{
    const std::size_t index = LowerBound(order);
    if (index < m_Entries.size() && m_Entries[index].Order == order && m_Entries[index].Target == &b)
    {
        // The entry stays in place as a hole, since erasing it would shift the places that a walk
        // is counting on. It remains until a walk ends and calls Compact.
        m_Entries[index].Target = nullptr;
        ++m_Holes;
    }
}

void BehaviourList::Compact()
{
    // Walks can be nested, so only the outermost one compacts on its way out.
    if (m_Walks > 0 || m_Holes == 0)
    {
        return;
    }
    m_Entries.erase(std::remove_if(m_Entries.begin(), m_Entries.end(),
                                   [](const Entry& entry) { return entry.Target == nullptr; }),
                    m_Entries.end());
    m_Holes = 0;
    ++m_Layout;
}

void BehaviourList::Clear()
{
    m_Entries.clear();
    m_Holes = 0;
    // A walk in progress sees the new layout number, finds no entry after its place and ends.
    ++m_Layout;
}
} // namespace Engine::detail
