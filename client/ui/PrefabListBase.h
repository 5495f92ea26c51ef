#pragma once

// PrefabListBase: a pool of UI items cloned from one template item, owned by the list's object. The
// items are components of one type (PrefabList<T> gives them that type); this base keeps them as
// engine components, so that list types can be declared and registered where the item type is only
// forward-declared.
//
//   Engine::Component* item = list->ItemAt(4);   // grows the pool first when it holds 4 items or fewer
//   list->Clear();                                // hides every pool item (they keep content and place)
//
// Growing: while the index is not in the pool, the template m_Prefab is cloned as a child of the
// list's transform and appended, each clone logged with the warning "Increasing list size during
// runtime: <list object's name> <index>". A clone starts in the template's state; it is neither
// placed nor activated. Pool items are never destroyed by the list. Without a template (or for a
// negative index) nothing is cloned: the answer is null, with an error line.

#include "Engine/Behaviour.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/WeakRef.h"

#include <vector>

class PrefabListBase : public Engine::Behaviour
{
public:
    // The pool item at the index, growing the pool first when needed; null without a template.
    Engine::Component* ItemAt(int index);
    // The number of pool items.
    int Count() const { return static_cast<int>(m_List.size()); }
    Engine::Component* EndCardComponent() const { return m_EndCard.Get(); }
    // Deactivates the object of every pool item, in pool order; the end card is left alone.
    virtual void Clear();

    // The fields of every list type, for their registrations.
    template <class L> static Engine::TypeBuilder<L>& RegisterFields(Engine::TypeBuilder<L>& builder)
    {
        return builder.Field("m_Prefab", &PrefabListBase::m_Prefab)
            .Field("m_List", &PrefabListBase::m_List)
            .Field("m_EndCardPrefab", &PrefabListBase::m_EndCardPrefab)
            .Field("m_EndCard", &PrefabListBase::m_EndCard);
    }
    template <class L> static Engine::TypeBuilder<L>& RegisterFields(Engine::TypeBuilder<L>&& builder)
    {
        return RegisterFields(builder);
    }

    // The template item; clones are made of it.
    Engine::WeakRef<Engine::Component> m_Prefab;
    // The pool in index order; may hold items placed in the scene.
    std::vector<Engine::WeakRef<Engine::Component>> m_List;
    Engine::WeakRef<Engine::Component> m_EndCardPrefab;
    // An end card placed in the scene; laid out by pooled grids.
    Engine::WeakRef<Engine::Component> m_EndCard;

protected:
    PrefabListBase() = default;
};
