#pragma once

// StoreSection: one section of the store: its own vertical list and the grid its items are made in.
// Reposition lays the items out: a section with no item hides; fewer items than the grid's columns
// share the row's full width; later calls start again from the columns set in the design data.
//
//   section->Clean();
//   ... items made under section->GetGridTransform() ...
//   section->Reposition(count);

#include "store/EStoreSection.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <cstdint>

namespace Engine
{
class Transform;
}
class StretchyGrid;
class VerticalList;

class StoreSection final : public Engine::Behaviour
{
public:
    Store::EStoreSection GetStoreSection() const { return m_storeSection; }
    Engine::Transform* GetGridTransform() const;
    void SetActive(bool active);
    // Destroys every item of the grid.
    void Clean();
    void Reposition(int itemCount);
    // The grid's columns as the design data set them; -1 before the first reposition.
    std::int32_t ColCount() const { return m_ColCount; }

    // Registers the component type "StoreSection" and its fields.
    static void RegisterType();

    Store::EStoreSection m_storeSection = Store::EStoreSection::Default;
    Engine::WeakRef<VerticalList> m_storeSectionList;
    Engine::WeakRef<StretchyGrid> m_storeSectionGrid;

private:
    std::int32_t m_ColCount = -1;
};
