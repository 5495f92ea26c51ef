#pragma once

// PooledBase: what the pooled list and the pooled grid share. Their logical rows (cells) are
// initializers, any number of them, while only a small pool of item widgets exists; only the rows in
// view through the window are written into items. The row of index r is always shown by pool item
// r mod Count, so scrolling creates and destroys nothing and re-initializes only the rows that came
// into view.
//
// The rows are kept type-erased here (PrefabList<T> adds them typed). GetPosition is how far the list
// has been scrolled: the sum of the anchored positions of the list rectangle and of every ancestor
// below m_Window (the window's own is not included); its y is positive once the list has been
// scrolled down. m_Window must be an ancestor of the list: otherwise every ancestor counts and that is
// reported once.

#include "ui/PrefabListBase.h"

#include "Engine/Vector2.h"
#include "Engine/WeakRef.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine::UI
{
class RectTransform;
}

class PooledBase : public PrefabListBase
{
public:
    // One row, type-erased: writes its data into a pool item.
    class InitializerSlot
    {
    public:
        virtual ~InitializerSlot() = default;
        virtual void Initialize(Engine::Component& item) = 0;
    };

    // The number of rows (cells).
    int InitializerCount() const { return static_cast<int>(m_Initializers.size()); }
    // Hides every pool item, then removes every row.
    void Clear() override;
    // A refill that leaves shown what it shows again: BeginRefill removes every row and hides nothing;
    // the rows are then added and shown (ResetList); EndRefill hides each pool item no row was written
    // into since BeginRefill. An item shown before and after is never hidden in between, which spares
    // its widgets' disable and enable.
    void BeginRefill();
    void EndRefill();
    Engine::Vector2 GetPosition() const;
    Engine::UI::RectTransform* Window() const;
    int InitializerStartIndex() const { return m_InitializerStartIndex; }
    int PrefabStartIndex() const { return m_PrefabStartIndex; }

    template <class L> static Engine::TypeBuilder<L>& RegisterFields(Engine::TypeBuilder<L>& builder)
    {
        return PrefabListBase::RegisterFields(builder).Field("m_Window", &PooledBase::m_Window);
    }

    // The window the list is seen through (the scroll view's viewport).
    Engine::WeakRef<Engine::UI::RectTransform> m_Window;

protected:
    PooledBase() = default;

    void AddSlot(std::unique_ptr<InitializerSlot> slot);
    void InsertSlot(int index, std::unique_ptr<InitializerSlot> slot);
    const InitializerSlot* SlotAt(int index) const;
    void SortSlots(const std::function<bool(const InitializerSlot&, const InitializerSlot&)>& less);
    // Puts the rows in the order given: order[i] is the index the row now at i had. An order that is
    // not a permutation of the rows is reported and changes nothing.
    void ReorderSlots(const std::vector<int>& order);

    // Moves the pool item to the place of the row, writes the row into it, then activates it.
    void InitializeItem(int initializerIndex, int poolIndex);
    // Where the row (cell) of the index goes, for the item's own rectangle.
    virtual Engine::Vector2 PlaceOf(int initializerIndex, const Engine::UI::RectTransform& item) const = 0;
    // Reports a layout that cannot be made (once per component); the layout is skipped.
    void ReportLayout(const char* what);

    int m_InitializerStartIndex = 0;
    int m_PrefabStartIndex = 0;

private:
    std::vector<std::unique_ptr<InitializerSlot>> m_Initializers;
    // For each pool item, the refill in which a row was last written into it.
    std::vector<unsigned> m_FilledIn;
    unsigned m_Refill = 0;
    mutable bool m_ReportedWindow = false;
    bool m_ReportedLayout = false;
};
