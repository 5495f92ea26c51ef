#pragma once

// PrefabList<T>: a pool of UI items of component type T cloned from one template item (see
// PrefabListBase for growth and Clear). Screens address the items by index:
//
//   class StationLinkList final : public PrefabList<StationLink> {};   // a list type for scene files
//   StationLink* link = m_Links->Item(i);                              // grows the pool when needed
//
// The pooled lists and grids derive from it with their own base (PooledList<T>, PooledGrid<T>); for
// them it also gives the typed rows: Add, Insert, Initializer, SortInitializers.
// An item that is not a T (a scene mistake) reads as null.

#include "core/ItemInitializer.h"
#include "ui/PooledBase.h"
#include "ui/PrefabListBase.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

template <class T, class Base = PrefabListBase> class PrefabList : public Base
{
    static_assert(std::is_base_of_v<PrefabListBase, Base>, "lists derive from PrefabListBase");

public:
    T* Item(int index) { return dynamic_cast<T*>(this->ItemAt(index)); }
    T* operator[](int index) { return Item(index); }
    T* EndCard() const { return dynamic_cast<T*>(this->EndCardComponent()); }
    T* Prefab() const { return dynamic_cast<T*>(this->m_Prefab.Get()); }

    // Appends a row (pooled lists and grids).
    void Add(std::unique_ptr<ItemInitializer<T>> initializer) requires std::is_base_of_v<PooledBase, Base>
    {
        this->AddSlot(std::make_unique<Slot>(std::move(initializer)));
    }
    // Inserts a row before the index (clamped into the list).
    void Insert(int index,
                std::unique_ptr<ItemInitializer<T>> initializer) requires std::is_base_of_v<PooledBase, Base>
    {
        this->InsertSlot(index, std::make_unique<Slot>(std::move(initializer)));
    }
    // The row at the index, or null.
    ItemInitializer<T>* Initializer(int index) const requires std::is_base_of_v<PooledBase, Base>
    {
        const auto* slot = static_cast<const Slot*>(this->SlotAt(index));
        return slot != nullptr ? slot->m_Initializer.get() : nullptr;
    }
    // Reorders the rows (a strict weak order over the initializers).
    void SortInitializers(const std::function<bool(const ItemInitializer<T>&, const ItemInitializer<T>&)>&
                              less) requires std::is_base_of_v<PooledBase, Base>
    {
        this->SortSlots(
            [&less](const PooledBase::InitializerSlot& a, const PooledBase::InitializerSlot& b) {
                return less(*static_cast<const Slot&>(a).m_Initializer,
                            *static_cast<const Slot&>(b).m_Initializer);
            });
    }

private:
    struct Slot final : PooledBase::InitializerSlot
    {
        explicit Slot(std::unique_ptr<ItemInitializer<T>> initializer) : m_Initializer(std::move(initializer))
        {
        }
        void Initialize(Engine::Component& item) override
        {
            if (T* typed = dynamic_cast<T*>(&item); typed != nullptr && m_Initializer != nullptr)
            {
                m_Initializer->Initialize(*typed);
            }
        }
        std::unique_ptr<ItemInitializer<T>> m_Initializer;
    };
};
