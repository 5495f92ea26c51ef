#pragma once
// BehaviourList: the behaviours one frame pass may call (those waiting for Start, those to update), in
// attach order. The engine adds a behaviour when it becomes active and enabled and takes it out when it
// stops being so or dies, so a frame walks the live part of the scene instead of every pooled or
// inactive behaviour. Engine-internal.
//
// A walk survives the hooks it calls: a behaviour taken out during the walk is skipped when the walk
// gets to it, one put back (or added) after the walk's current place is visited if its attach order is
// below the walk's limit, one put back before that place waits for the next walk. Entries taken out
// stay as holes until no walk is under way, so places never move under a walk without it noticing.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine
{
class Behaviour;

namespace detail
{
class BehaviourList
{
public:
    // Adds b at the place of its attach order; nothing when it is already in.
    void Add(Behaviour& b, std::uint64_t order);
    // Takes b out; nothing when it is not in.
    void Remove(Behaviour& b, std::uint64_t order);
    bool Contains(std::uint64_t order) const;

    // Calls visit(b) for every behaviour in the list whose attach order is below limit, in attach
    // order, as the list stands when the walk reaches each place (see the file comment).
    template <class F> void Walk(std::uint64_t limit, F&& visit)
    {
        ++m_Walks;
        std::size_t index = 0;
        std::uint64_t last = 0;
        std::uint64_t layout = m_Layout;
        for (;;)
        {
            if (layout != m_Layout)
            {
                index = After(last);
                layout = m_Layout;
            }
            if (index >= m_Entries.size())
            {
                break;
            }
            const Entry entry = m_Entries[index];
            if (entry.Order >= limit)
            {
                break;
            }
            last = entry.Order;
            ++index;
            if (entry.Target != nullptr)
            {
                visit(*entry.Target);
            }
        }
        --m_Walks;
        Compact();
    }

    // Behaviours in the list (holes not counted).
    std::size_t Size() const { return m_Entries.size() - m_Holes; }
    void Clear();

private:
    struct Entry
    {
        std::uint64_t Order = 0;
        Behaviour* Target = nullptr;
    };

    // The first place whose order is above order.
    std::size_t After(std::uint64_t order) const;
    std::size_t LowerBound(std::uint64_t order) const;
    // Drops the holes once no walk is under way.
    void Compact();

    std::vector<Entry> m_Entries; // ascending Order
    std::size_t m_Holes = 0;
    int m_Walks = 0;
    // Changes whenever places move (an insertion or a compaction).
    std::uint64_t m_Layout = 0;
};
} // namespace detail
} // namespace Engine
